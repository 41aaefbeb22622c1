#include "generation/module_creator.h"

TModuleCreator::TModuleCreator(const char* fileName) : FileName(fileName ? fileName : "") {}

// The file exists already: the IDE never needs source for it.
std::string TModuleCreator::NewModuleSource(const std::string&, const std::string&,
                                            const std::string&) {
  return {};
}

void TModuleCreator::FormCreated(TIFormInterface*) {}
