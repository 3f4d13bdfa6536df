#pragma once

#include <QString>

#include <optional>

// "1 track", "27 tracks"; empty when the count is not known.
[[nodiscard]] QString trackCountText(std::optional<qint64> count);
