// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Preloaded (LD_PRELOAD) into a generated Qt program under test: once the program's event loop
// runs, it writes what the program shows into KEZ_PROBE_DIR: report.txt (KEY=VALUE lines: the
// main window's title, state, flags, menus, bars, client widgets and the colour of its client
// area) and window.png (the main window as drawn). It prints nothing. It leaves the program
// running, so the test can tell that the program stays up, or with KEZ_PROBE_QUIT set closes
// the main window as the user's Exit does, so that the program ends on its own. With
// KEZ_PROBE_TYPE set it first types that text at the end of the client widget, as keys, and
// saves the file through File > Save.
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

namespace {

// Event-loop turns the probe waits for a main window to be shown before it reports none, and
// the turns it lets the shown window lay itself out before it looks at it.
constexpr int kTurnsForAWindow = 20;
constexpr int kTurnsToSettle = 5;

QString ClassChain(const QObject* object) {
  QStringList names;
  for (const QMetaObject* meta = object ? object->metaObject() : nullptr; meta; meta = meta->superClass())
    names << QString::fromLatin1(meta->className());
  return names.join(QLatin1Char('<'));
}

QString Actions(const QList<QAction*>& actions) {
  QStringList texts;
  for (const QAction* action : actions)
    if (!action->isSeparator()) texts << action->text().remove(QLatin1Char('&'));
  return texts.join(QLatin1Char('|'));
}

QString StateName(const QWidget* window) {
  if (window->windowState() & Qt::WindowMinimized) return QStringLiteral("minimized");
  if (window->windowState() & Qt::WindowMaximized) return QStringLiteral("maximized");
  return QStringLiteral("normal");
}

// The main window's client widget: the central widget, or in an MDI program the widget of the
// current child window.
QWidget* ClientOf(const QMainWindow* window) {
  const auto* area = qobject_cast<const QMdiArea*>(window->centralWidget());
  if (area && area->currentSubWindow()) return area->currentSubWindow()->widget();
  if (const auto* scroller = qobject_cast<const QScrollArea*>(window->centralWidget())) return scroller->widget();
  return window->centralWidget();
}

void Report(QMainWindow* window) {
  const QDir dir(qEnvironmentVariable("KEZ_PROBE_DIR"));
  QFile file(dir.filePath(QStringLiteral("report.tmp")));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return;
  QTextStream out(&file);
  out << "app.name=" << QCoreApplication::applicationName() << '\n'
      << "app.version=" << QCoreApplication::applicationVersion() << '\n'
      << "app.organization=" << QCoreApplication::organizationName() << '\n';
  if (window) {
    out << "window=" << ClassChain(window) << '\n'
        << "title=" << (window->windowHandle() ? window->windowHandle()->title() : window->windowTitle()) << '\n'
        << "visible=" << window->isVisible() << '\n'
        << "enabled=" << window->isEnabled() << '\n'
        << "state=" << StateName(window) << '\n'
        << "flags=0x" << QString::number(static_cast<unsigned>(window->windowFlags()), 16) << '\n'
        << "fixed=" << (window->minimumSize() == window->maximumSize()) << '\n'
        << "acceptdrops=" << window->acceptDrops() << '\n';
    QStringList menus;
    if (window->menuWidget())
      for (QAction* menu : window->menuBar()->actions())
        if (menu->menu()) menus << menu->text().remove(QLatin1Char('&')) + QLatin1Char(':') + Actions(menu->menu()->actions());
    out << "menus=" << menus.join(QLatin1Char(';')) << '\n';
    const QList<QToolBar*> bars = window->findChildren<QToolBar*>();
    out << "toolbars=" << bars.size() << '\n';
    int withoutPicture = 0;
    for (const QToolBar* bar : bars) {
      out << "toolbar=" << bar->isMovable() << bar->isFloatable() << ':' << Actions(bar->actions()) << '\n';
      for (const QAction* action : bar->actions())
        if (!action->isSeparator() && action->icon().isNull()) ++withoutPicture;
    }
    out << "toolbar.withoutpicture=" << withoutPicture << '\n';
    QStringList tips;
    for (const QAction* action : window->findChildren<QAction*>())
      if (!action->statusTip().isEmpty()) tips << action->statusTip();
    out << "statustips=" << tips.size() << '\n';
    const QStatusBar* status = window->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    out << "statusbar=" << (status && status->isVisible()) << '\n'
        << "status=" << (status ? status->currentMessage() : QString()) << '\n';
    const QWidget* central = window->centralWidget();
    out << "central=" << ClassChain(central) << '\n'
        << "central.name=" << (central ? central->objectName() : QString()) << '\n';
    if (const auto* area = qobject_cast<const QMdiArea*>(central)) {
      QStringList titles;
      for (const QMdiSubWindow* child : area->subWindowList()) titles << child->windowTitle();
      out << "mdi.children=" << area->subWindowList().size() << '\n'
          << "mdi.windows=" << titles.join(QLatin1Char('|')) << '\n'
          << "mdi.background=" << area->background().color().name() << '\n';
    }
    const QWidget* client = ClientOf(window);
    out << "client=" << ClassChain(client) << '\n';
    // The scroll bars of the client, or of the area around it.
    const auto* scroll = qobject_cast<const QAbstractScrollArea*>(client);
    if (!scroll) scroll = qobject_cast<const QAbstractScrollArea*>(central);
    if (scroll)
      out << "scrollbars=" << scroll->verticalScrollBarPolicy() << scroll->horizontalScrollBarPolicy() << '\n';
    const QImage shot = window->grab().toImage();
    shot.save(dir.filePath(QStringLiteral("window.png")));
    if (central) {
      // A point of the client area that no child window, text, frame, scroll bar or button
      // covers: near the bottom left corner of what the central widget shows (the viewport of
      // a scrolling one).
      const auto* scroller = qobject_cast<const QAbstractScrollArea*>(central);
      const QWidget* shown = scroller ? scroller->viewport() : central;
      const QPoint corner = shown->mapTo(window, QPoint(12, shown->height() - 12));
      const qreal scale = window->devicePixelRatioF();
      out << "pixel=" << shot.pixelColor(corner * scale).name() << '\n';
    }
  }
  out.flush();
  file.close();
  // The report appears whole or not at all.
  QFile::remove(dir.filePath(QStringLiteral("report.txt")));
  QFile::rename(dir.filePath(QStringLiteral("report.tmp")), dir.filePath(QStringLiteral("report.txt")));
}

void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QCoreApplication::sendEvent(widget, &press);
  QCoreApplication::sendEvent(widget, &release);
}

// Types text at the end of what the main window's client widget shows (Ctrl+End first), a key
// at a time, then triggers File > Save.
void TypeAndSave(QMainWindow* window, const QString& text) {
  QWidget* client = ClientOf(window);
  if (!client) return;
  PressKey(client, Qt::Key_End, Qt::ControlModifier);
  for (const QChar c : text) PressKey(client, 0, Qt::NoModifier, QString(c));
  if (auto* save = window->findChild<QAction*>(QStringLiteral("FileSave"))) save->trigger();
}

void Settle(QMainWindow* window, int turnsLeft) {
  if (turnsLeft == 0) {
    Report(window);
    if (window && !qEnvironmentVariableIsEmpty("KEZ_PROBE_TYPE"))
      TypeAndSave(window, qEnvironmentVariable("KEZ_PROBE_TYPE"));
    if (window && !qEnvironmentVariableIsEmpty("KEZ_PROBE_QUIT")) window->close();
    return;
  }
  QTimer::singleShot(0, [window, turnsLeft] { Settle(window, turnsLeft - 1); });
}

void LookForWindow(int turnsLeft) {
  QMainWindow* found = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<QMainWindow*>(widget); window && (!found || window->isVisible())) found = window;
  if ((found && found->isVisible()) || turnsLeft == 0) {
    Settle(found, kTurnsToSettle);
    return;
  }
  QTimer::singleShot(0, [turnsLeft] { LookForWindow(turnsLeft - 1); });
}

void StartProbe() {
  if (qEnvironmentVariableIsEmpty("KEZ_PROBE_DIR")) return;
  // Runs once the program's event loop has started: the program has shown its window by then.
  QTimer::singleShot(0, [] { LookForWindow(kTurnsForAWindow); });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartProbe)
