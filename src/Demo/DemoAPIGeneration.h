#pragma once

// Which Web API the service answers as. Spotify gives apps registered since
// February 2026 in development mode a narrower API than apps with extended
// quota: fewer routes and fields, smaller search pages.
enum class DemoAPIGeneration { extended, development };
