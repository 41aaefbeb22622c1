// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The first four pages: the application's name and place (TargetName) and its kind
// (TargetType), its features (Features), and the administrative texts (AdminOpt).
#include <cstdint>
#include <span>

#include "wizard/form/page_object.h"
#include "wizard/form/wizard_texts.h"

// TargetName and TargetType: leaving the first derives the project's names from the
// application name, leaving the second settles the kind that decides the pages after it.
class TTargetPages : public TPageObject {
public:
  using TPageObject::TPageObject;

  void EvTargetNameExit();
  // The first page has no enter handler: a wizard that starts from answers shows them here, the
  // name (Target), the project folder (FullProjDir), the library root and the module type.
  void ShowTargetName();
  void EvTargetTypeEnter();
  void EvTargetTypeExit();

  // The application kind the TargetType page shows, before the page is left.
  std::int8_t ChosenKind() const;
};

class TFeaturesPage : public TPageObject {
public:
  using TPageObject::TPageObject;

  void EvFeaturesEnter();
  void EvFeaturesExit();

  void CheckBox2Click();   // "Use Decoratios:"
  void CheckBox3Click();   // "Toolbar"
  void CheckBox13Click();  // "Help file support"
  // "Advanced &Options": the dialog shows the expert's texts where it has its own.
  void Button4Click(std::span<const TControlText> dialogTexts = {});
};

class TAdminOptPage : public TPageObject {
public:
  using TPageObject::TPageObject;

  void EvAdminOptEnter();
  void EvAdminOptExit();
};
