// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The controls of the five client pages, each page's built from its own form description the
// first time it is needed, on the empty page the wizard's form keeps for it: an application
// kind shows one client page, and the five held 22 of the wizard's 34 edits and its editable
// class list. A page that is built gets its lists
// filled with the expert's rows, as the wizard's others are when it is built.
#include <memory>

#include "wizard/form/wizard_texts.h"

namespace Ui {
class TGenwright;
class TMDIDVClient;
class TMDIClient;
class TSDIDVClass;
class TSDIClass;
class TDlgClient;
}  // namespace Ui

class TClientForms {
public:
  TClientForms(Ui::TGenwright& form, const TWizardTexts& texts);
  ~TClientForms();
  TClientForms(const TClientForms&) = delete;
  TClientForms& operator=(const TClientForms&) = delete;

  // Each page's controls; the page is built when first asked for.
  Ui::TMDIDVClient& MDIDV();
  Ui::TMDIClient& MDI();
  Ui::TSDIDVClass& SDIDV();
  Ui::TSDIClass& SDI();
  Ui::TDlgClient& Dlg();

  static bool IsClientPage(int page);
  bool IsBuilt(int page) const;
  // Builds the client page unless it is built; true when it was built now.
  bool Build(int page);

private:
  Ui::TGenwright& Form;
  const TWizardTexts& Texts;
  std::unique_ptr<Ui::TMDIDVClient> MDIDVForm;
  std::unique_ptr<Ui::TMDIClient> MDIForm;
  std::unique_ptr<Ui::TSDIDVClass> SDIDVForm;
  std::unique_ptr<Ui::TSDIClass> SDIForm;
  std::unique_ptr<Ui::TDlgClient> DlgForm;
};
