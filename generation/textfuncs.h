// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// Text functions: what a template calls to put an answer inside a string of a generated file, so
// that no answer can end the string early, start an escape or a control word, or lose a byte.
// Each takes one text and gives it back, at any length, made safe for one target language.
#include <string>

class TCodeGenerator;

// The contents of a C or C++ string literal: backslash and double quote escaped, tab, line feed
// and carriage return as \t \n \r, every other control byte as a three-digit octal escape (which
// no following digit can extend). Bytes 0x80-0xFF stay as they are (UTF-8 source).
std::string EscapeForC(const std::string& text);

// The text of a C or C++ line comment (also in resource scripts): control bytes become blanks, as
// a line break would end the comment, and a text that ends in a backslash, which would carry the
// comment on into the next line, goes in double quotes.
std::string EscapeForCComment(const std::string& text);

// The contents of a string of a resource script: a double quote doubled, backslash, tab, line
// feed and carriage return as in C, other control bytes as octal escapes. Bytes 0x80-0xFF stay as
// they are: the script declares code page 65001 (UTF-8).
std::string EscapeForRc(const std::string& text);

// RTF text for a file that declares \ansi\ansicpg1252 and \uc1: backslash and braces escaped, a
// tab as \tab and a line feed as \line; every character beyond ASCII, read from UTF-8, as \'hh when
// code page 1252 has it (U+00A0 to U+00FF) and as {\uN?} otherwise (two units for a character
// beyond U+FFFF). A byte that is no part of a UTF-8 character is taken as a code page 1252 byte.
std::string EscapeForRtf(const std::string& text);

// A quoted text of a module definition, quotes included. The format has no escape, so the text
// goes in double quotes, or in single quotes when it holds a double quote but no single one; when
// it holds both, its double quotes become single ones. Control bytes become blanks.
std::string QuoteForDef(const std::string& text);

// The contents of a quoted argument of a CMake script: backslash, double quote and $ escaped
// (no variable reference is expanded), tab, line feed and carriage return as \t \n \r.
std::string EscapeForCMake(const std::string& text);

// XML character data, fit for element text and for attribute values in either quote: & < > " '
// as entities; tab, line feed and carriage return as character references (an attribute would
// turn them into blanks). XML 1.0 cannot hold the other control bytes: they are left out.
std::string EscapeForXml(const std::string& text);

// The text itself when it is a C or C++ name (an ASCII letter or _, then letters, digits and _),
// the empty text otherwise: a template compares the two to refuse an answer no class can be
// named after.
std::string CNameOrEmpty(const std::string& text);

// Registers the script functions CText, CComment, RcText, RtfText, DefText, CMakeText, XmlText,
// CName (the eight above, in this order) and Error, which ends the run as a script error with its text and the
// line and file of the call.
void RegisterTextFunctions(TCodeGenerator& generator);
