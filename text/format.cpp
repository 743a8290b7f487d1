// FormatText: printf's integer, character and string conversions into a
// bounded buffer (text/text.h), with no C library beneath.
#include "text/text.h"

namespace {

// Where the characters go: everything is counted, only what fits before the
// terminator's place is stored.
struct Output {
  char* Buffer;
  size_t Size;
  size_t Length;  // characters produced so far, stored or not
};

void Put(Output* out, char c) {
  if (out->Length + 1 < out->Size) out->Buffer[out->Length] = c;
  ++out->Length;
}

void PutRepeated(Output* out, char c, int count) {
  for (; count > 0; --count) Put(out, c);
}

void PutText(Output* out, const char* text, int count) {
  for (int i = 0; i < count; ++i) Put(out, text[i]);
}

// One conversion's flags, width and precision (-1: none given).
struct Spec {
  bool Left, Zero, Plus, Space, Alternate;
  int Width;
  int Precision;
};

// A number: its sign (0 for none), prefix, digits and padding as printf
// lays them out.
void PutNumber(Output* out, const Spec& spec, unsigned long magnitude, char sign, unsigned base,
               bool upper) {
  const char* digitSet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char digits[24];
  int count = 0;
  // Precision 0 and the value 0 give no digits at all (printf's rule).
  if (magnitude != 0 || spec.Precision != 0) {
    do {
      digits[count++] = digitSet[magnitude % base];
      magnitude /= base;
    } while (magnitude != 0);
  }
  const bool prefixed = spec.Alternate && base == 16 && count > 0 &&
                        !(count == 1 && digits[0] == '0');
  const int zeros = spec.Precision > count ? spec.Precision - count : 0;
  const int total = (sign ? 1 : 0) + (prefixed ? 2 : 0) + zeros + count;
  const int padding = spec.Width > total ? spec.Width - total : 0;
  // A precision turns zero padding off, as it does in printf.
  const bool zeroPad = spec.Zero && !spec.Left && spec.Precision < 0;
  if (!spec.Left && !zeroPad) PutRepeated(out, ' ', padding);
  if (sign) Put(out, sign);
  if (prefixed) {
    Put(out, '0');
    Put(out, upper ? 'X' : 'x');
  }
  if (zeroPad) PutRepeated(out, '0', padding);
  PutRepeated(out, '0', zeros);
  while (count > 0) Put(out, digits[--count]);
  if (spec.Left) PutRepeated(out, ' ', padding);
}

void PutString(Output* out, const Spec& spec, const char* text) {
  if (text == nullptr) text = "(null)";
  int length = 0;
  while (text[length] != 0 && (spec.Precision < 0 || length < spec.Precision)) ++length;
  const int padding = spec.Width > length ? spec.Width - length : 0;
  if (!spec.Left) PutRepeated(out, ' ', padding);
  PutText(out, text, length);
  if (spec.Left) PutRepeated(out, ' ', padding);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int FormatTextList(char* buffer, size_t size, const char* format, va_list arguments) {
  Output out = {buffer, size, 0};
  for (const char* p = format; *p != 0;) {
    if (*p != '%') {
      Put(&out, *p++);
      continue;
    }
    const char* start = p++;
    Spec spec = {false, false, false, false, false, 0, -1};
    for (;; ++p) {
      if (*p == '-') spec.Left = true;
      else if (*p == '0') spec.Zero = true;
      else if (*p == '+') spec.Plus = true;
      else if (*p == ' ') spec.Space = true;
      else if (*p == '#') spec.Alternate = true;
      else break;
    }
    if (*p == '*') {
      spec.Width = va_arg(arguments, int);
      if (spec.Width < 0) {  // a negative width from * means left alignment
        spec.Left = true;
        spec.Width = -spec.Width;
      }
      ++p;
    } else {
      while (IsDigit(*p)) spec.Width = spec.Width * 10 + (*p++ - '0');
    }
    if (*p == '.') {
      ++p;
      spec.Precision = 0;
      if (*p == '*') {
        spec.Precision = va_arg(arguments, int);
        if (spec.Precision < 0) spec.Precision = -1;  // as if none was given
        ++p;
      } else {
        while (IsDigit(*p)) spec.Precision = spec.Precision * 10 + (*p++ - '0');
      }
    }
    const bool isLong = *p == 'l';
    if (isLong) ++p;
    switch (*p) {
      case 'd':
      case 'i': {
        const long value = isLong ? va_arg(arguments, long) : va_arg(arguments, int);
        // The magnitude in unsigned arithmetic: -LONG_MIN does not overflow.
        const unsigned long magnitude = value < 0 ? 0ul - (unsigned long)value : (unsigned long)value;
        const char sign = value < 0 ? '-' : spec.Plus ? '+' : spec.Space ? ' ' : 0;
        PutNumber(&out, spec, magnitude, sign, 10, false);
        break;
      }
      case 'u':
      case 'x':
      case 'X': {
        const unsigned long value =
            isLong ? va_arg(arguments, unsigned long) : va_arg(arguments, unsigned);
        PutNumber(&out, spec, value, 0, *p == 'u' ? 10 : 16, *p == 'X');
        break;
      }
      case 'c': {
        const char c = (char)va_arg(arguments, int);
        spec.Precision = -1;
        const char text[2] = {c, 0};
        // A zero character still counts as one, as in printf.
        if (c == 0) {
          const int padding = spec.Width > 1 ? spec.Width - 1 : 0;
          if (!spec.Left) PutRepeated(&out, ' ', padding);
          Put(&out, 0);
          if (spec.Left) PutRepeated(&out, ' ', padding);
        } else {
          PutString(&out, spec, text);
        }
        break;
      }
      case 's':
        PutString(&out, spec, va_arg(arguments, const char*));
        break;
      case '%':
        Put(&out, '%');
        break;
      default:
        // Not a conversion of this formatter (or the format ended inside
        // one): the characters as written, so the mistake shows.
        PutText(&out, start, (int)(p - start) + (*p != 0 ? 1 : 0));
        if (*p == 0) continue;
        break;
    }
    ++p;
  }
  if (size > 0) buffer[out.Length < size ? out.Length : size - 1] = 0;
  return (int)out.Length;
}

int FormatText(char* buffer, size_t size, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = FormatTextList(buffer, size, format, arguments);
  va_end(arguments);
  return length;
}
