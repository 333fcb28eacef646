// Texts shown to the user pass through the installed translator. The core
// links no Qt: the desktop viewer installs one backed by its translation
// files, while prismet-render installs none and stays in English.
//
// Mark a text for the translation tools by calling translate() with two
// string literals, a context and the English text, as Qt's own
// QCoreApplication::translate is called; lupdate finds these calls. A text
// kept in a table or constant is marked with QT_TRANSLATE_NOOP(context, text)
// and translated where it is shown, in the same context.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Qt's own marker, for the core that links no Qt; the same definition as
// Qt's, so either may come first.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace prismet {

// Puts the text in the user's language into `text` and returns true, or
// returns false to keep the English. Called from any thread.
using Translator = bool (*)(const char* context, const char* sourceText, std::string& text);

// Installed once, before other threads start; nullptr restores English.
void installTranslator(Translator translator);

// The text in the user's language (English without a translator).
std::string translate(const char* context, const char* sourceText);

// Replaces %1 to %9 in pattern by args in order, as QString::arg would;
// a marker without its argument stays as it is.
std::string formatText(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace prismet
