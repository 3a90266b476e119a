#pragma once
// Numbers as text, the same under every process locale. Qt's application
// object calls setlocale(LC_ALL, "") on start-up, after which printf's "%f"
// writes "1,50" under a comma-decimal locale; these never read the locale.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel::NumText {

// printf's "%.Nf" in the C locale: correctly rounded, exact ties to even
// ("0.125" to two digits is "0.12"); "nan", "-nan", "inf", "-inf" as printf
// writes them. `digits` is held to 0...100.
std::string fixed(double x, int digits);

// printf's "%.Ng" in the C locale ("%g" is precision 6): `precision`
// significant digits, trailing zeros dropped, exponent form ("1e+02") when
// the exponent is below -4 or at least the precision. Held to 0...100.
std::string general(double x, int precision = 6);

// printf's "%+.Nf": the sign always written ("+0.50", "-1.25").
std::string signedFixed(double x, int digits);

// The shortest text that reads back as the same value, always with a
// decimal point or an exponent: 0.3f is "0.3" (not 0.30000001), 1 is "1.0",
// 1e-05 and 1e+16 go to exponent form; "nan", "inf", "-inf" as they are.
// A float switches to exponent form at 2^24, a double at 2^53, the first
// whole numbers their type cannot all hold.
std::string shortest(double x);
std::string shortest(float x);

// A list of texts as it is printed: ["a", "b\"c"], each in double quotation
// marks with a backslash before a quotation mark or backslash, line breaks,
// tabs and other control characters escaped; "[]" when empty.
std::string textList(const std::vector<std::string>& items);

// The whole text read as a decimal or exponent number ("2.5", "-1e3", "+4");
// none for anything else: surrounding spaces, hexadecimal, "nan", "inf", or
// a value too large to be finite.
std::optional<double> wholeNumber(std::string_view text);

// A time as the editor shows it: minutes, a colon, seconds with two decimals
// ("1:15.50"). Rounded to hundredths before the split, so 59.999 s reads
// "1:00.00"; negative and NaN read "0:00.00", anything past 1e15 s as 1e15.
std::string formatTime(double seconds);

// A byte count in decimal units, as file sizes show: "Zero KB" below one
// byte (and for NaN), "512 bytes", "12 KB", "48.2 MB", "1.25 GB".
std::string formatFileSize(double bytes);

// A length in review texts: one decimal below 9.95 s, else whole seconds
// ("0.3 s", "12 s"); the caller passes a magnitude.
std::string reviewSeconds(double seconds);

// Puts LC_NUMERIC back to "C", for code below (FFmpeg, libraries) that still
// formats with printf. Each program calls it right after creating its Qt
// application object, or at start when it has none.
void useCNumbers();

}  // namespace ostrel::NumText
