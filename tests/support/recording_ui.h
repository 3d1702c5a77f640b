#pragma once
// A user interface that remembers every call: the tests' eyes, and the
// batch program's way of collecting what a run would show.

#include <deque>
#include <string>
#include <vector>

#include "core/user_interface.h"

namespace tervo {

struct RecordedMessage {
    std::string prompt;
    std::string title;
    bool question = false;
    bool operator==(const RecordedMessage&) const = default;
};

class RecordingUserInterface : public UserInterface {
   public:
    void showMessage(const std::string& prompt, const std::string& title) override {
        messages.push_back({prompt, title, false});
    }
    bool askYesNo(const std::string& prompt, const std::string& title) override {
        messages.push_back({prompt, title, true});
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    Answer askYesNoCancel(const std::string& prompt, const std::string& title) override {
        messages.push_back({prompt, title, true});
        if (threeWayAnswers.empty()) return Answer::Cancel;
        const Answer answer = threeWayAnswers.front();
        threeWayAnswers.pop_front();
        return answer;
    }
    void setBusy(bool on) override {
        busy = on;
        busyCalls.push_back(on);
    }
    void commandEnabledChanged(Command command, bool enabled) override { commandChanges.push_back({command, enabled}); }
    void setStatusText(const std::string& text) override { statusTexts.push_back(text); }

    std::vector<RecordedMessage> messages;
    std::deque<bool> answers;            // what askYesNo answers, in order (No when empty)
    std::deque<Answer> threeWayAnswers;  // what askYesNoCancel answers (Cancel when empty)
    bool busy = false;
    std::vector<bool> busyCalls;
    std::vector<std::pair<Command, bool>> commandChanges;
    std::vector<std::string> statusTexts;
};

}  // namespace tervo
