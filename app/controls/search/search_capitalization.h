// The capitalisation of the search bar's text, applied to the whole text after every change of it:
// "characters" upper-cases; "words" joins the words (split at runs of white space) with single spaces,
// each with its first character upper-cased and the rest lower-cased; "sentences" splits at ". " and, in
// each piece, upper-cases the first character after leading spaces (which are kept) and lower-cases the
// rest. The caret and selection follow the text (collapsed white space before the caret moves it back).
#pragma once

#include "controls/input/edit_gate.h"
#include "values/enums.h"

namespace korvel {

EditValue searchBarCapitalize(const EditValue& value, TextCapitalization capitalization);

}  // namespace korvel
