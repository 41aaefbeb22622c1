#pragma once
// The texts an expert library registers itself with in the IDE's repository: its name and its
// comment (string-table entries 3 and 4) and its identifier. They are the KEZ expert's unless the
// library carries a registration table of its own (registration_qt.cpp), which it installs while
// it is loaded: so two installations built from the same sources show as two experts, and no
// file is read at run time to tell them apart.
struct TExpertRegistration {
  const char* Name;
  const char* Comment;
  const char* Identifier;
};

// The library's registration texts.
const TExpertRegistration& ExpertRegistration();

// Makes texts (which must outlive the library) the registration texts. Called from a static
// initialiser of the library's own table, before the IDE can ask the expert anything.
void InstallExpertRegistration(const TExpertRegistration& texts);
