#pragma once
// genwright's WriteBinary: the host function of a generation run, which passes over a missing
// source in silence, with a warning on standard error for each copy that has nothing to copy, so
// that a template author sees a wrong path (often BIN_DIRECTORY) at once.
class TCodeGenerator;

// Replaces the WriteBinary the generation steps registered; the result stays "-1".
void RegisterWarningWriteBinary(TCodeGenerator& generator);
