#pragma once
// How a command reaches the user. The window implements it with message
// boxes and the mouse pointer; tests and the batch program with a recorder.

#include <string>

namespace tervo {

// Commands whose enabled state the computations and files change.
enum class Command {
    Balance,       // "calcolo bilancio"
    Summary,       // "memorizza la sintesi dei risultati"
    SaveResults,   // "Salva i risultati"
    Pedotransfer,  // "Calcola"
};

enum class Answer { Yes, No, Cancel };

class UserInterface {
   public:
    virtual ~UserInterface() = default;
    // A modal message with an OK button and no icon; lines are separated by CR.
    virtual void showMessage(const std::string& prompt, const std::string& title) = 0;
    // A modal question with Yes and No; true for Yes.
    virtual bool askYesNo(const std::string& prompt, const std::string& title) = 0;
    // A modal question with Yes, No and Cancel ("Sì", "No", "Annulla").
    virtual Answer askYesNoCancel(const std::string& prompt, const std::string& title) = 0;
    // The busy (hourglass) pointer on or off.
    virtual void setBusy(bool busy) = 0;
    // The document's command states changed; the window mirrors them.
    virtual void commandEnabledChanged(Command command, bool enabled) = 0;
    // Text of the first status-bar panel.
    virtual void setStatusText(const std::string& text) = 0;
};

// The program title, used where a message has no title of its own.
inline constexpr const char* kProgramTitle = "Rivolo";

}  // namespace tervo
