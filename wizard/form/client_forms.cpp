// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "wizard/form/client_forms.h"

#include <QCompleter>

#include "ui_dlg_client.h"
#include "ui_mdi_client.h"
#include "ui_mdidv_client.h"
#include "ui_sdi_class.h"
#include "ui_sdidv_class.h"
#include "ui_wizard_dialog.h"
#include "wizard/options/page_flow.h"

namespace {

// The page's controls, built on its empty page of the wizard's form unless they are.
template <class Page> Page& Built(std::unique_ptr<Page>& page, QWidget* on) {
  if (!page) {
    // The member is set only after setupUi returns, so a page whose setup throws does not count as
    // built.
    auto built = std::make_unique<Page>();
    built->setupUi(on);
    page = std::move(built);
  }
  return *page;
}

}  // namespace

// Both are kept by reference, so the form and the texts must outlive this object.
TClientForms::TClientForms(Ui::TGenwright& form, const TWizardTexts& texts) : Form(form), Texts(texts) {}

// Defined here because the unique_ptr members need the complete Ui types to delete them, and the
// header just declares those.
TClientForms::~TClientForms() = default;

Ui::TMDIDVClient& TClientForms::MDIDV() {
  // Built alone would not build twice, but this outer test also keeps the lists from being filled
  // again at each call.
  if (!MDIDVForm) {
    Built(MDIDVForm, Form.MDIDVClient);
    FillList(*MDIDVForm->ComboBox2, Texts.ViewClasses);
    FillList(*MDIDVForm->ComboBox3, Texts.DocClasses);
  }
  return *MDIDVForm;
}

Ui::TMDIClient& TClientForms::MDI() {
  if (!MDIForm) {
    Built(MDIForm, Form.MDIClient);
    FillList(*MDIForm->ComboBox4, Texts.ClientClasses);
  }
  return *MDIForm;
}

Ui::TSDIDVClass& TClientForms::SDIDV() {
  if (!SDIDVForm) {
    Built(SDIDVForm, Form.SDIDVClass);
    FillList(*SDIDVForm->ComboBox5, Texts.ViewClasses);
    FillList(*SDIDVForm->ComboBox6, Texts.DocClasses);
  }
  return *SDIDVForm;
}

Ui::TSDIClass& TClientForms::SDI() {
  if (!SDIForm) {
    Built(SDIForm, Form.SDIClass);
    FillList(*SDIForm->ComboBox7, Texts.ClientClasses);
    // A typed class is taken as typed: completing it must not change its case.
    if (QCompleter* completer = SDIForm->ComboBox7->completer()) completer->setCaseSensitivity(Qt::CaseSensitive);
  }
  return *SDIForm;
}

// This page has no list to fill, so Built is enough.
Ui::TDlgClient& TClientForms::Dlg() { return Built(DlgForm, Form.DlgClient); }

// Relies on the client pages having consecutive numbers, with MDIDV first and Dlg last.
bool TClientForms::IsClientPage(int page) { return page >= kMDIDVClientPage && page <= kDlgClientPage; }

bool TClientForms::IsBuilt(int page) const {
  switch (page) {
    case kMDIDVClientPage: return MDIDVForm != nullptr;
    case kMDIClientPage: return MDIForm != nullptr;
    case kSDIDVClassPage: return SDIDVForm != nullptr;
    case kSDIClassPage: return SDIForm != nullptr;
    case kDlgClientPage: return DlgForm != nullptr;
    default: return false;
  }
}

bool TClientForms::Build(int page) {
  if (!IsClientPage(page) || IsBuilt(page)) return false;
  switch (page) {
    case kMDIDVClientPage: MDIDV(); break;
    case kMDIClientPage: MDI(); break;
    case kSDIDVClassPage: SDIDV(); break;
    case kSDIClassPage: SDI(); break;
    // The guard above lets through client pages alone, so what remains here is kDlgClientPage.
    default: Dlg(); break;
  }
  return true;
}
