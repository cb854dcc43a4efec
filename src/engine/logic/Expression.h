#pragma once
// The arithmetic evaluator behind "=eq" and the coordinates of cell references. It rewrites the
// text step by step: brackets innermost and rightmost first (with implicit multiplication before
// a bracket and the functions of FunctionNames), then every multiplication, every division,
// every addition and every subtraction, each from the left. The order is the documents'
// contract, not school arithmetic: 8/2*2 is 2 and 10-2+3 is 5.
#include "engine/logic/NumberText.h"

#include <QString>
#include <QStringView>

namespace tabrino {

// The value of `text`. Raises EExpressionError when the text is no number and no expression
// that can be evaluated, or when a step has no finite result (division by zero, the logarithm
// of a number that is not positive, ...).
double EvaluateExpression(QStringView text);

} // namespace tabrino
