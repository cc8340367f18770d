/*
 * Stands in for the user whenever a modal dialog is about to open. Construction hooks it into the
 * toolkit, which then calls Enter().
 */
#include "support/ModalAnswers.h"

#include <wx/msgdlg.h>

ModalAnswers::ModalAnswers() : fallback_(wxID_OK) { Register(); }

ModalAnswers::~ModalAnswers() { Unregister(); }

int ModalAnswers::Enter(wxDialog* dialog) {
    Shown s;
    s.className = dialog->GetClassInfo()
                      ? wxString(dialog->GetClassInfo()->GetClassName()).ToStdString()
                      : "";
    s.caption = dialog->GetTitle().ToStdString(wxConvUTF8);
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
        s.message = box->GetMessage().ToStdString(wxConvUTF8);
        s.caption = box->GetTitle().ToStdString(wxConvUTF8);
        s.style = box->GetMessageDialogStyle();
    }
    shown_.push_back(s);
    // Runs after the record is made and before the answer is picked, so the action can still
    // script the reply to this very dialog.
    if (action_)
        action_(dialog);
    if (!answers_.empty()) {
        int id = answers_.front();
        answers_.erase(answers_.begin());
        return id;
    }
    return fallback_;
}
