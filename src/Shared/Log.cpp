#include "Log.h"

Q_LOGGING_CATEGORY(lcAuth, "tunvex.auth")
Q_LOGGING_CATEGORY(lcSecrets, "tunvex.secrets")
Q_LOGGING_CATEGORY(lcNetworking, "tunvex.networking")
Q_LOGGING_CATEGORY(lcSettings, "tunvex.settings")
