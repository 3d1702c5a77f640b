#pragma once
// The commands' way to the user, with Qt: modal message boxes without an
// icon, the Yes/No question, the busy pointer. Command states and the status
// text reach the window through the document's announcements.

#include <QPointer>
#include <QWidget>

#include "core/user_interface.h"

namespace tervo::ui {

class QtUserInterface : public UserInterface {
   public:
    explicit QtUserInterface(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void showMessage(const std::string& prompt, const std::string& title) override;
    bool askYesNo(const std::string& prompt, const std::string& title) override;
    Answer askYesNoCancel(const std::string& prompt, const std::string& title) override;
    void setBusy(bool busy) override;
    void commandEnabledChanged(Command, bool) override {}
    void setStatusText(const std::string&) override {}

   private:
    QPointer<QWidget> parent_;
    int busyDepth_ = 0;
};

}  // namespace tervo::ui
