#pragma once

// What recommendations are seeded from: the user's top tracks or the stored genres.
enum class RecommendedType { tracks, genre };
