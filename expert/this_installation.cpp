// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Built into each copy of the expert library with the folder of its installation (see
// kez_add_expert), so copies linked from the same objects are different experts.
#include "expert/installations.h"

#ifndef KEZ_INSTALLATION
#error "KEZ_INSTALLATION names the installation this library is built as"
#endif

const TExpertInstallation& ThisInstallation() { return InstallationNamed(KEZ_INSTALLATION); }
