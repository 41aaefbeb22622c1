// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The main-window page with its colour controls (MainWnd) and the five client pages, of which
// the application kind shows one (MDIDVClient, MDIClient, SDIDVClass, SDIClass, DlgClient).
#include <QColor>
#include <optional>

#include "wizard/form/page_object.h"

class TClientForms;

class TMainWndPage : public TPageObject {
public:
  using TPageObject::TPageObject;

  void EvMainWndEnter();
  void EvMainWndExit();
  // The system colour list and the explicit colour keep their state between visits: a wizard
  // that starts from answers shows the BACKCOLOR they hold here.
  void ShowBackColor();

  void Button5Click();  // picks the explicit colour
  void WndColorDblClick();
  void SystemColorsChange();

  // The explicit colour is the colour the WndColor label is painted in.
  void PaintWndColor(const QColor& color);

  // The colour the next colour dialog is answered with without being shown, for a driver that
  // takes no picture of it; empty: the dialog asks the user.
  std::optional<QColor> ColourAnswer;

private:
  QColor WndColorValue() const;
};

// The client pages: their lists are filled once and keep their selection between visits; their
// edits show the macros on every visit. Their controls come from forms, each page's built when
// first needed.
class TClientPages : public TPageObject {
public:
  TClientPages(Ui::TGenwright& form, TWizardOptions& options, QWidget& owner, TClientForms& pages)
      : TPageObject(form, options, owner), Pages(pages) {}

  // A wizard that starts from answers shows the classes they hold in the lists of the kind's
  // client page (CLIENT_BASE_CLASS, DOC_CLASS): a class that is no row of the SDI page's list
  // stands in its edit, as typed.
  void ShowClientLists();

  void EvMDIDVEnter();
  void EvMDIDVExit();
  void EvMDIEnter();
  void EvMDIExit();
  void EvSDIDVEnter();
  void EvSDIDVExit();
  void EvSDIEnter();
  void EvSDIExit();
  void EvDLGEnter();
  void EvDLGExit();

private:
  TClientForms& Pages;
};
