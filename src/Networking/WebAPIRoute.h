#pragma once

#include "APIRouting.h"

// What every Web API route shares: the configured Web API host and the bearer
// header of the stored access token.
class WebAPIRoute : public APIRouting
{
public:
    [[nodiscard]] QString scheme() const override;
    [[nodiscard]] QString host() const override;
    [[nodiscard]] int port() const override;
    [[nodiscard]] std::optional<Headers> headers() const override;
};
