// The registration table of the Qt Widgets expert: the expert library built once more with these
// texts is the installation lib/kez-qt, whose scripts write Qt 6 Widgets projects built with CMake.
#include "resources/registration.h"

namespace {

constexpr TExpertRegistration kQtWidgetsExpert = {
    "Qt Widgets Application",
    "Qt Widgets Application: a Qt 6 Widgets program, library or console program built with CMake",
    "KEZ_Vamo.QtWidgetsExpert",
};

// Installed while the library loads.
[[maybe_unused]] const bool Installed = (InstallExpertRegistration(kQtWidgetsExpert), true);

}  // namespace
