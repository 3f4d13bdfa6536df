#pragma once

// The Web API as a registration sees it. Apps with extended quota keep the
// routes and fields of old; apps in development mode (every app registered
// since February 2026) lost recommendations, preview clips and the
// type-specific saves, and use the library and playlist-items routes instead.
enum class APIGeneration { extended, development };
