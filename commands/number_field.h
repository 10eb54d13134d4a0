// The field exchange of the settings dialogs' number edits: a finite number within a range, or
// the platform's message saying what the edit takes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The number in text when it lies within [low, high]; otherwise nothing, and message holds
// "Please enter a number." (no number at all) or the range message.
std::optional<double> ExchangeNumber(std::u16string_view text, double low, double high,
                                     std::u16string& message);
