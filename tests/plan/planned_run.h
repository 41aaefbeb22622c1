// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The fixture of the plan's tests: a project script that uses every way of changing the disk, run
// in a wizard of its own on a project folder in a temporary directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "generation/generation.h"
#include "tests/support/recording_services.h"
#include "tests/support/testsupport.h"
#include "wizard/options/options.h"

namespace kez::test {

namespace fs = std::filesystem;

// A script that uses every way of changing the disk: a folder, a copy into it, two output files
// (one in the new folder), two modules and the project file listing them.
const char* const kProjectScript =
    "##SCRIPT newproj;\n"
    "##begin\n"
    "##ok = CreateDir(res);\n"
    "##ok = WriteBinary(\"@BIN_DIRECTORY@/script/app.ico\",\"@FullProjDir@/res/app.ico\");\n"
    "##fopen \"@Target@.cpp\"\n"
    "// @CURRENT_FILE@ (@Filename@) for @CompanyName@\n"
    "##fclose \"@Target@.cpp\"\n"
    "##fopen res/@Target@.rc\n"
    "// @CURRENT_FILE@ resources\n"
    "##fclose res/@Target@.rc\n"
    "##ok = AddModule(\"@FullProjDir@/@Target@.cpp\");\n"
    "##ok = AddModule(\"@FullProjDir@/res/@Target@.rc\");\n"
    "##fopen \"@Target@.bpr\"\n"
    "[Project]\n"
    "Format=1\n"
    "Name=@Target@\n"
    "; @Padding@\n"
    "[Modules]\n"
    "@Target@.cpp=source\n"
    "res/@Target@.rc=resource\n"
    "##fclose \"@Target@.bpr\"\n"
    "##end.\n";

inline const std::string kIcon("\0\x01ICON\r\n", 8);

class PlannedRun : public ::testing::Test {
protected:
  void SetUp() override {
    fs::create_directories(Dir.Path() / "kez/script");
    fs::create_directories(Project());
    WriteFileBytes(Dir.Path() / "kez/script/app.ico", kIcon);
    Wizard.InitApp();
    Wizard.SetMacro("BIN_DIRECTORY", Dir / "kez");
    Wizard.SetMacro("FullProjDir", Project());
    Wizard.SetMacro("Target", "demo");
    Wizard.SetMacro("Padding", "");
    InitCodeGeneration(Wizard);
  }

  void WriteScript(const std::string& text) { WriteFileBytes(Dir.Path() / "kez/script/newproj.inf", text); }
  std::string Project() const { return Dir / "project"; }
  std::string InProject(const std::string& name) const { return Project() + "/" + name; }

  TempDir Dir;
  RecordingServices Services;
  MessageRecorder Messages;
  TWizardOptions Wizard;
};

}  // namespace kez::test
