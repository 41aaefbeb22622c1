// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The wizard's option model, without any window: the wizard state, the vocabulary tables, the
// macro operations, the mappings that turn the state into macros and what leaving each page
// derives from its answers. The wizard form derives from it and only reads and writes its
// controls; the generation run, the host functions, the command-line tool and the template
// tests use it directly.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "codegen/codegen.h"

// The bars of the Features page.
struct TBars {
  bool Decorations = false;
  bool Toolbar = false;       // needs Decorations
  bool Dockable = false;      // needs Toolbar
  bool Descriptions = false;  // needs Toolbar
  bool StatusLine = false;    // needs Decorations
};

// The application kinds, the values of ApiType: each shows its own sequence of pages.
enum TApplicationKind : std::int8_t {
  kMDIDocView, kMDI, kSDIDocView, kSDI, kDialogClient, kEmptyProject, kApplicationKindCount
};

class TWizardOptions {
public:
  // Constructs the generator (one empty macro and function scope) and points ActiveWizard here.
  TWizardOptions();
  // Clears ActiveWizard when it points here; destroys the generator and all macros.
  virtual ~TWizardOptions();
  TWizardOptions(const TWizardOptions&) = delete;
  TWizardOptions& operator=(const TWizardOptions&) = delete;

  TCodeGenerator& Generator() { return CodeGenerator; }

  // Macro operations on the generator's innermost scope.
  void SetMacro(const std::string& name, const std::string& text);
  bool GetMacro(const std::string& name, std::string& text) const;
  void SetFlag(const std::string& name, bool on);     // "-1" or "0"
  bool IsFlagSet(const std::string& name) const;      // exists and is exactly "-1"

  // Mappings from the wizard state to macros.
  void ResetTypeMacros();
  void ResetKindMacros();  // the API-type and architecture flags off
  void UpdateTypeMacros(const std::string& appNameText);  // the name edit's text as typed
  // A library's or a console program's wizard still follows the kind chosen on the target type
  // page, which none of its flags says: WIZARD_KIND keeps it, for a wizard started from the
  // answers. A GUI program's flags say it; for one this does nothing.
  void KeepWizardKind();
  void SetClientBaseClass(int kind, int row, bool docView);
  void ComposeMainStyle(std::uint16_t word);
  void SetDocStyle();
  // The wizard state and every default macro; appNameText is the name edit's initial text.
  void InitApp(const std::string& appNameText = "AppName");

  // Starts from the answers of an earlier wizard (a project's kept macros, or the last answers
  // the IDE kept), after InitApp: stores every macro but BIN_DIRECTORY (which names where this
  // expert is, not an answer) and the wizard state they stand for: the module type, the kind
  // (of a library or a console program from WIZARD_KIND), the start-up state, the background
  // and the main window's styles. Leaving the first two
  // pages then derives HelpFile, AppTitle, the four class names and VIEW_CLASS only once the
  // name (for VIEW_CLASS also the document/view choice) differs from the one the answers were
  // given with, so that answers the user typed over the derived ones stay.
  void LoadAnswers(const std::vector<std::pair<std::string, std::string>>& answers);

  // What leaving a page derives: the answers as plain values in, the state and the macros out.
  // Texts are taken as typed; a row outside its table counts as row 0.
  //
  // The target name page: the module type (0..2), KEZROOT, FullProjDir (appPath made absolute)
  // and every name derived from the root name of appName, then UpdateTypeMacros.
  void StoreTargetName(const std::string& appName, const std::string& appPath,
                       const std::string& kezRoot, std::uint8_t moduleType);
  // The target type page: ApiType and DocView, the kind's flags afresh, then UpdateTypeMacros.
  void StoreTargetType(std::int8_t apiType, bool docView, const std::string& appNameText);
  // The bar flags: a box under a parent that is off counts as off, both ways.
  TBars LoadBars() const;
  void StoreBars(const TBars& bars);
  // StartupState from the start-up flags (the last one set wins; none set leaves it), and back.
  void LoadStartupState();
  void StoreStartupState();
  // Version and the resource script's copy of it, RCVersion.
  void StoreVersion(const std::string& version);
  // The background colour by its kind (0 default, 1 system colour, 2 explicit colour): the
  // default keeps BACKCOLOR's text, the system colour names its row of SystemColorNames, the
  // explicit colour is a Windows colour value (red in the low byte).
  void StoreBackColor(std::uint8_t kind, int systemColorRow, std::uint32_t colorRef);
  // MainStyle and the style statement composed from it.
  void StoreMainStyle(std::uint16_t word);
  // A document/view client page: the view and document rows with their base classes and
  // headers.
  void StoreDocumentView(int viewRow, int documentRow);
  // A client page without document/view: the row of ClientClasses.
  void StoreClientClass(int row);

  // Wizard state.
  std::uint8_t ModuleType = 0;     // 0 GUI program, 1 library, 2 console program
  std::int8_t ApiType = kMDIDocView;  // a TApplicationKind
  bool DocView = true;
  std::uint8_t StartupState = 0;   // 0 normal, 1 minimized, 2 maximized
  std::uint8_t DocStyle = 7;
  std::int32_t ViewIndex = 0;
  std::uint8_t BackColorKind = 0;  // 0 default, 1 system colour, 2 explicit colour
  std::uint16_t MainStyle = 0xACF;

private:
  // Whether leaving the first page with this root name keeps the names the answers hold; once
  // it does not, they are derived from then on.
  bool KeepsNames(const std::string& root);
  // The same for VIEW_CLASS, with the name edit's text as UpdateTypeMacros takes it.
  bool KeepsViewClass(const std::string& appNameText);

  // What LoadAnswers gave, as far as it decides whether a name is derived again.
  struct TKeptNames {
    std::string Root;        // Target of the answers
    bool DocView = true;     // the document/view choice of the answers
    bool Names = true;       // HelpFile, AppTitle and the class names are the answers' still
    bool ViewClass = true;   // so is VIEW_CLASS
  };
  std::optional<TKeptNames> Kept;

  TCodeGenerator CodeGenerator;
};

// The wizard of the current run; the macro operations and the host functions reach the
// generator through it.
extern TWizardOptions* ActiveWizard;

// Vocabulary tables; their order is their index.
extern const std::array<const char*, 3> ModuleTypeMacros;
extern const std::array<const char*, 4> ApiTypeMacros;
extern const std::array<const char*, 2> ArchitectureMacros;
// The kind a library's or a console program's wizard followed, which its API type and
// architecture flags (all off) do not say: the flags a GUI program of that kind has on, blank
// separated ("APITYPE_SDI MODTYPE_STANDARD").
extern const char* const WizardKindMacro;
extern const std::array<const char*, 3> StartupMacros;
extern const std::array<const char*, 5> BarMacros;  // in the order of TBars' fields
extern const std::array<const char*, 2> DocClasses;
extern const std::array<const char*, 2> DocHeaders;
extern const std::array<const char*, 7> ViewClasses;
extern const std::array<const char*, 7> ViewHeaders;
extern const std::array<const char*, 7> ClientClasses;
extern const std::array<const char*, 20> SystemColorNames;
// The palette role (QPalette::ColorRole's name) that stands for each system colour in a program
// of another toolkit, parallel to SystemColorNames.
extern const std::array<const char*, 20> SystemColorRoles;

// The four application kinds the target type page offers, in the order of ApiTypeMacros; with
// the document/view box they give ApiType.
enum TKindChoice : int { kChooseMDI, kChooseSDI, kChooseDialog, kChooseEmpty, kKindChoiceCount };
std::int8_t ApplicationKind(TKindChoice choice, bool docView);
// The choice that stands for an application kind; -1 for a kind that does not exist.
int KindChoiceOf(std::int8_t apiType);

// What a BACKCOLOR text says, the inverse of StoreBackColor: "GetSysColor(NAME)" of a row of
// SystemColorNames is kind 1 with the row; "TColor(0xBBGGRR)" (one to six hexadecimal digits)
// is kind 2 with the Windows colour value (red in the low byte); any other text is kind 0 (no
// row, colour 0).
struct TBackColor {
  std::uint8_t Kind = 0;
  int SystemColorRow = -1;
  std::uint32_t ColorRef = 0;
};
TBackColor BackColorOf(const std::string& backColor);

// The MainStyle word a MAINWIN_ATTR text "frame->ModifyStyle(REMOVED,ADDED);" describes, the
// inverse of ComposeMainStyle: the default word without the removed styles, with the added ones
// ("|"-joined names, "0" for none, blanks around a name allowed). Names it does not know count
// for nothing; any text of another shape is the default word.
std::uint16_t MainStyleOf(const std::string& mainWinAttr);

// MainStyle bits.
enum : std::uint16_t {
  kStyleCaption = 0x001, kStyleBorder = 0x002, kStyleMinimizeBox = 0x004, kStyleMaximizeBox = 0x008,
  kStyleVScroll = 0x010, kStyleHScroll = 0x020, kStyleSysMenu = 0x040, kStyleVisible = 0x080,
  kStyleDisabled = 0x100, kStyleThickFrame = 0x200, kStyleClipSiblings = 0x400,
  kStyleClipChildren = 0x800, kDefaultMainStyle = 0xACF,
};
