// A built-in format text compiled on its own, chosen by BUILTIN_FORMAT_CASE:
// case 0 is well formed and builds; every other case breaks the notation and
// must stop the build.
#include "reports/format.h"

#if BUILTIN_FORMAT_CASE == 0
#define BUILTIN_FORMAT_TEXT "(I10,4(1P,E25.15))"
#elif BUILTIN_FORMAT_CASE == 1
#define BUILTIN_FORMAT_TEXT "(I10,4(1P,E25.15)"  // unclosed
#elif BUILTIN_FORMAT_CASE == 2
#define BUILTIN_FORMAT_TEXT "(I10,4(1P,E25))"  // no digits after the point
#elif BUILTIN_FORMAT_CASE == 3
#define BUILTIN_FORMAT_TEXT "('Solu\xE7\xE3o)"  // unclosed literal
#elif BUILTIN_FORMAT_CASE == 4
#define BUILTIN_FORMAT_TEXT "(T40000,I9)"  // beyond any record
#endif

constexpr auto kFormat = builtin_format(BUILTIN_FORMAT_TEXT);
static_assert(kFormat.view().elements[0].op == FormatOp::IField);
