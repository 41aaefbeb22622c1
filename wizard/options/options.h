#pragma once
// The wizard's option model, without any window: the wizard state, the vocabulary tables, the
// macro operations and the mappings that turn the state into macros. The wizard form derives
// from it; the generation run, the host functions and the command-line tool use it directly.
#include <array>
#include <cstdint>
#include <string>

#include "codegen/codegen.h"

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
  void UpdateTypeMacros(const std::string& appNameText);  // the name edit's text as typed
  void SetClientBaseClass(int kind, int row, bool docView);
  void ComposeMainStyle(std::uint16_t word);
  void SetDocStyle();
  // The wizard state and every default macro; appNameText is the name edit's initial text.
  void InitApp(const std::string& appNameText = "AppName");

  // Wizard state.
  std::uint8_t ModuleType = 0;     // 0 GUI program, 1 library, 2 console program
  std::int8_t ApiType = 0;         // 0 MDI+DV, 1 MDI, 2 SDI+DV, 3 SDI, 4 dialog client, 5 empty
  bool DocView = true;
  std::uint8_t StartupState = 0;   // 0 normal, 1 minimized, 2 maximized
  std::uint8_t DocStyle = 7;
  std::int32_t ViewIndex = 0;
  std::uint8_t BackColorKind = 0;  // 0 default, 1 system colour, 2 explicit colour
  std::uint16_t MainStyle = 0xACF;

private:
  TCodeGenerator CodeGenerator;
};

// The wizard of the current run; the macro operations and the host functions reach the
// generator through it.
extern TWizardOptions* ActiveWizard;

// Vocabulary tables; their order is their index.
extern const std::array<const char*, 3> ModuleTypeMacros;
extern const std::array<const char*, 4> ApiTypeMacros;
extern const std::array<const char*, 2> ArchitectureMacros;
extern const std::array<const char*, 3> StartupMacros;
extern const std::array<const char*, 2> DocClasses;
extern const std::array<const char*, 2> DocHeaders;
extern const std::array<const char*, 7> ViewClasses;
extern const std::array<const char*, 7> ViewHeaders;
extern const std::array<const char*, 7> ClientClasses;
extern const std::array<const char*, 20> SystemColorNames;

// MainStyle bits.
enum : std::uint16_t {
  kStyleCaption = 0x001, kStyleBorder = 0x002, kStyleMinimizeBox = 0x004, kStyleMaximizeBox = 0x008,
  kStyleVScroll = 0x010, kStyleHScroll = 0x020, kStyleSysMenu = 0x040, kStyleVisible = 0x080,
  kStyleDisabled = 0x100, kStyleThickFrame = 0x200, kStyleClipSiblings = 0x400,
  kStyleClipChildren = 0x800, kDefaultMainStyle = 0xACF,
};
