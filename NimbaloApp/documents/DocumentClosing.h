#pragma once
// What a project's changes need before its window closes or the application
// quits: a project with a file is saved in place; an untitled window holding
// a recording asks "Save", "Don't Save", "Cancel" (Escape cancels). Nothing
// the user did goes without being saved or let go by the user. Interface
// thread only.
#include "NimbaloApp/documents/ProjectDocument.h"
#include "NimbaloApp/model/Prompter.h"

namespace nimbalo {

class ProjectDocumentController;

namespace DocumentClosing {

// The question for an untitled window; `why` leads the informative text.
AlertQuestion saveQuestion(const std::string& name, const std::string& why = {});

// Settles the document's changes: true once it may close, false when it
// stays (the user cancelled, or there is no way to ask). The document must
// outlive the task, or cancel `token` first.
ostrel::Task<bool> settle(ProjectDocument& document, Prompter* prompter, ostrel::CancelToken token);

// Every open project in turn, as quitting does: saved ones in place without a
// question, one question for each untitled window with a recording. False at
// the first that stays.
ostrel::Task<bool> settleAll(ProjectDocumentController& controller, Prompter* prompter, ostrel::CancelToken token);

}  // namespace DocumentClosing

}  // namespace nimbalo
