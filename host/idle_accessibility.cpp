// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/idle_accessibility.h"

#include <QAccessible>
#include <QObject>
#include <QRect>
#include <QString>

#include <unordered_set>
#include <vector>

namespace {

class TPlaceholder;

// Every placeholder the accessibility cache holds; each leaves it when the cache deletes it,
// which may be when the cache goes at the program's end: never destroyed itself.
std::unordered_set<TPlaceholder*>& Placeholders() {
  static auto* placeholders = new std::unordered_set<TPlaceholder*>;
  return *placeholders;
}

class TPlaceholder final : public QAccessibleInterface {
public:
  explicit TPlaceholder(QObject* object) : Object(object) { Placeholders().insert(this); }
  ~TPlaceholder() override { Placeholders().erase(this); }

  bool isValid() const override { return false; }
  QObject* object() const override { return Object; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text) const override { return {}; }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::NoRole; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invalid = true;
    return state;
  }

private:
  QObject* Object;
};

// Consulted before Qt's own factories: a widget's interface, while nobody listens, is a
// placeholder; anything else, and everything once accessibility is active, is Qt's.
QAccessibleInterface* PlaceholderFactory(const QString&, QObject* object) {
  if (QAccessible::isActive() || !object || !object->isWidgetType()) return nullptr;
  return new TPlaceholder(object);
}

class TActivation final : public QAccessible::ActivationObserver {
public:
  void accessibilityActiveChanged(bool active) override {
    if (!active) return;
    const std::vector<TPlaceholder*> placeholders(Placeholders().begin(), Placeholders().end());
    for (TPlaceholder* placeholder : placeholders)
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(placeholder));
  }
};

}  // namespace

void InstallIdleAccessibility() {
  static TActivation activation;
  QAccessible::installActivationObserver(&activation);
  QAccessible::installFactory(PlaceholderFactory);
}
