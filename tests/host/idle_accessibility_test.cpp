// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Accessibility interfaces while no assistive technology listens, and when one starts.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "host/idle_accessibility.h"

namespace {

// A widget that changes while nobody listens has no valid interface (its events go nowhere);
// the application's own is Qt's as before. When accessibility becomes active (the platform's
// bridge says so when an assistive technology starts listening), what the widgets were answered
// with is dropped, so that the next question gets Qt's real interface.
TEST(IdleAccessibility, WidgetsHaveNoInterfaceUntilAccessibilityBecomesActive) {
  InstallIdleAccessibility();
  ASSERT_FALSE(QAccessible::isActive());
  QLineEdit edit;
  edit.setText("typed");  // resolves the edit's interface, as every text change does
  QAccessibleInterface* idle = QAccessible::queryAccessibleInterface(&edit);
  ASSERT_NE(idle, nullptr);
  EXPECT_FALSE(idle->isValid());
  const QAccessible::Id id = QAccessible::uniqueId(idle);
  ASSERT_EQ(QAccessible::accessibleInterface(id), idle);
  QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
  ASSERT_NE(application, nullptr);
  EXPECT_TRUE(application->isValid());

  QAccessible::setActive(true);
  EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
  QAccessible::setActive(false);
}

}  // namespace
