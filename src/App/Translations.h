#pragma once

class QCoreApplication;

// Loads the app's English texts, once: inflected counts ("1 track", "27 tracks")
// come from the translation file even in English.
void installTranslations(QCoreApplication &application);
