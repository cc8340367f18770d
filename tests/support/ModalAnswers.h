#pragma once
// Answers modal dialogs in GUI tests: records each one shown (message, caption,
// style) and returns the scripted button without showing it.
#include <functional>
#include <string>
#include <vector>
#include <wx/modalhook.h>

class wxDialog;

class ModalAnswers : public wxModalDialogHook {
public:
    struct Shown {
        std::string className; // e.g. "wxMessageDialog"
        std::string message;   // message boxes only
        std::string caption;   // the dialog's title
        long style = 0;        // message boxes only
    };

    ModalAnswers(); // registers itself
    ~ModalAnswers() override;

    // The next modal dialogs return these ids in order (wxID_OK, wxID_YES, ...);
    // when the script is empty every dialog returns `fallback`.
    void script(std::vector<int> answers) { answers_ = std::move(answers); }
    void setFallback(int id) { fallback_ = id; }
    // Called with the dialog before it would be shown (to fill fields, for instance).
    void onShow(std::function<void(wxDialog*)> action) { action_ = std::move(action); }

    const std::vector<Shown>& shown() const { return shown_; }
    void clear() { shown_.clear(); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    std::vector<Shown> shown_;
    std::vector<int> answers_;
    int fallback_;
    std::function<void(wxDialog*)> action_;
};
