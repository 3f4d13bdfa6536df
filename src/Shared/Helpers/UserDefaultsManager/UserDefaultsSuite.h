#pragma once

// Readies the settings suite before the app first reads it.
class UserDefaultsSuite
{
public:
    // A store that exists but does not parse (a cut write, a stray edit) is
    // moved aside as "<file>.corrupt-<local time>" and written anew from the
    // entries that still read. False when the suite cannot be created or
    // written: the app cannot run without it.
    [[nodiscard]] static bool prepare();
};
