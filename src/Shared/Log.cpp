#include "Log.h"

Q_LOGGING_CATEGORY(lcAuth, "tunvex.auth")
Q_LOGGING_CATEGORY(lcSecrets, "tunvex.secrets")
// Debug lines off unless asked for (QT_LOGGING_RULES="tunvex.net.debug=true").
Q_LOGGING_CATEGORY(lcNetworking, "tunvex.net", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSettings, "tunvex.settings")
Q_LOGGING_CATEGORY(lcScreens, "tunvex.screens")
