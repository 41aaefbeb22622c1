// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Loads the pictures through a dlopen'ed plug-in; this program has none of its own.
#include <cstdlib>

#include <dlfcn.h>

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

// The entry points are looked up by name, so nothing here links to them.
class PictureModule : public testing::Test {
protected:
  void SetUp() override {
    // RTLD_NOW resolves the plug-in's undefined functions here, so a missing one fails the load,
    // not a later call.
    Handle = dlopen(KEZ_PICTURE_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(Handle, nullptr) << dlerror();
    Width = reinterpret_cast<int (*)(const char*)>(dlsym(Handle, "PictureModuleWidth"));
    IconSizes = reinterpret_cast<int (*)(const char*)>(dlsym(Handle, "PictureModuleIconSizes"));
    ASSERT_NE(Width, nullptr);
    ASSERT_NE(IconSizes, nullptr);
  }
  void TearDown() override {
    // googletest runs TearDown even after a fatal failure in SetUp, so Handle can be null.
    if (Handle) dlclose(Handle);
  }

  void* Handle = nullptr;
  int (*Width)(const char*) = nullptr;
  int (*IconSizes)(const char*) = nullptr;
};

TEST_F(PictureModule, PicturesAndIconLoadInsideThePlugin) {
  EXPECT_EQ(Width("MENUDSGN"), 107);
  EXPECT_EQ(Width("SPEEDPOINTER"), 10);
  EXPECT_EQ(Width("NOSUCHPICTURE"), -1);
  EXPECT_EQ(IconSizes("KOVRIST"), 2);
}

}  // namespace

int main(int argc, char** argv) {
  // Must precede QGuiApplication, which reads the variable; the 0 keeps a platform already set in
  // the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
