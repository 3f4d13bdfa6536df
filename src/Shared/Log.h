#pragma once

#include <QLoggingCategory>

// One logging category per subsystem. Nothing logged may carry a token, a
// code, a secret or a URL holding one.
Q_DECLARE_LOGGING_CATEGORY(lcAuth)
Q_DECLARE_LOGGING_CATEGORY(lcSecrets)
// One debug line per request: method, path without its query, status, time taken.
Q_DECLARE_LOGGING_CATEGORY(lcNetworking)
// The settings store's: key names and file paths, never values.
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
// Errors that a screen turned into its error state, each logged once.
Q_DECLARE_LOGGING_CATEGORY(lcScreens)
