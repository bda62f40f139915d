#pragma once

#include <QString>
#include <vector>

class AutoLabel;

// Rewrites the label's text with line feeds so that no line is wider than the limit, as far as
// blanks allow.
void WrapLabel(AutoLabel& label, double limit);
// Positions before which a line may break although no blank stands there: next to a character
// of a script that puts no blanks between its words. One flag per position and one past the end.
std::vector<bool> LineBreaksWithoutBlanks(const QString& text);
