// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The names by which the IDE finds its way through an expert's windows without its code: the
// unattended driver and the remembered folders find the wizard, the Advanced Options dialog
// and the summary of a planned run, and their controls, by these object names, and read what
// the windows expose under these property, signal and data-role names. The expert's windows
// carry exactly these names (most come from the form descriptions, which check them when they
// are built); change one only on both sides.

// Qt::UserRole, the first item data role of an application's own; this layer has no Qt.
inline constexpr int kFirstUserRole = 0x0100;

// The wizard.
inline constexpr const char* kWizardName = "TGenwright";
inline constexpr const char* kWizardPagesName = "PageControl";  // a QStackedWidget of the pages
inline constexpr const char* kWizardNextName = "NextButton";
inline constexpr const char* kWizardCancelName = "CancelBtn";
inline constexpr const char* kWizardAdvancedName = "Button4";  // opens the Advanced Options dialog
inline constexpr const char* kWizardColourName = "WndColor";   // a double click opens the colour dialog
inline constexpr const char* kWizardPathName = "AppPath";      // the project's folder
inline constexpr const char* kWizardRootName = "KezRoot";      // the library root
// Next's caption on the last page of a sequence.
inline constexpr const char* kWizardFinishCaptionProperty = "FinishCaption";
// Written with a "#RRGGBB" colour: the next double click on the colour label takes that colour
// as the colour dialog's answer, without building or showing the dialog.
inline constexpr const char* kWizardColourAnswerProperty = "ColourAnswer";
// Emitted with a page's index once its enter handler has run.
inline constexpr const char* kWizardPageEnteredSignal = "PageEntered(int)";
// The wizard builds some pages when they are first needed: called with a control's object name,
// this builds the pages that may hold it until one does, and answers whether one did.
inline constexpr const char* kWizardBuildPageWithMethod = "BuildPageWith(QString)";
// Each row of the wizard's lists keeps, in this role, the name the option model knows it by (the
// text of its row in the model's table), whatever text the expert shows for it.
inline constexpr int kWizardListKeyRole = kFirstUserRole;

// The Advanced Options dialog.
inline constexpr const char* kAdvancedDialogName = "TAdvancedDlg";
inline constexpr const char* kAdvancedOkName = "OkButton";

// The summary of a planned run.
inline constexpr const char* kSummaryName = "GenerationSummary";
inline constexpr const char* kSummaryPlanName = "PlanList";  // a QTreeWidget, one row a plan line
// Each row keeps its keyword (column 0) and its full path (column 1) as text in this role.
inline constexpr int kSummaryPlanRole = kFirstUserRole;
// An update's conflict and removal rows hold a list in this column whose rows keep, in
// kSummaryPlanRole, the word of their choice: "mine", "theirs", "markers" for a conflict (no
// word: undecided), "remove" or "keep" for a removal.
inline constexpr int kSummaryChoiceColumn = 2;
inline constexpr const char* kSummaryGenerateName = "GenerateButton";
inline constexpr const char* kSummaryBackName = "BackButton";
inline constexpr const char* kSummaryCancelName = "CancelButton";
