// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// While no assistive technology listens, Qt still resolves the accessibility interface of every
// widget that changes its text, its state or its visibility before it asks whether anyone
// listens: a wizard built and driven makes some 130 of them, each with its lookups of signals by
// name. Installed, a widget is answered with a placeholder that is no valid interface, so the
// event goes no further, for as long as accessibility is not active; when it becomes active,
// every placeholder is dropped, and each widget gets its real interface when it is next asked
// for. Call once, after the application object is made.
void InstallIdleAccessibility();
