#pragma once

#include <QLoggingCategory>

// One logging category per subsystem. Nothing logged may carry a token, a
// code, a secret or a URL holding one.
Q_DECLARE_LOGGING_CATEGORY(lcAuth)
Q_DECLARE_LOGGING_CATEGORY(lcSecrets)
Q_DECLARE_LOGGING_CATEGORY(lcNetworking)
// The settings store's: key names and file paths, never values.
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
