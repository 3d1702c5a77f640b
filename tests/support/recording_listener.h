#pragma once
// A listener that remembers every announcement of a document, in order.

#include <utility>
#include <vector>

#include "core/document.h"

namespace tervo::testing {

class RecordingListener : public DocumentListener {
   public:
    explicit RecordingListener(SimulationDocument& doc) : doc_(doc) { doc_.addListener(*this); }
    ~RecordingListener() override { doc_.removeListener(*this); }
    RecordingListener(const RecordingListener&) = delete;
    RecordingListener& operator=(const RecordingListener&) = delete;

    void documentChanged(const Change& change) override { changes.push_back(change); }
    // What was announced since the last call.
    std::vector<Change> take() { return std::exchange(changes, {}); }

    std::vector<Change> changes;

   private:
    SimulationDocument& doc_;
};

}  // namespace tervo::testing
