// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The texts an expert library registers itself with in the IDE's repository: its name and its
// comment (string-table entries 3 and 4) and its identifier. They are the KEZ expert's unless the
// library installs those of the installation it was built as (expert/installations.h) when the
// IDE initialises it: so two installations built from the same sources show as two experts, and
// no file is read at run time to tell them apart.
struct TExpertRegistration {
  const char* Name;
  const char* Comment;
  const char* Identifier;
};

// The KEZ expert's: string-table entries 3 and 4 as the module's resources hold them.
inline constexpr TExpertRegistration kKezExpertRegistration = {
    "KEZ Tovo Epxert",
    "KEZ Tovo Epxert from KEZ Expert DLL",
    "KEZ_Vamo.TovoExpert",
};

// The library's registration texts.
const TExpertRegistration& ExpertRegistration();

// Makes texts (which must outlive the library) the registration texts.
void InstallExpertRegistration(const TExpertRegistration& texts);
