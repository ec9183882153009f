#pragma once
// Where the trading platform lives: the token server, the API and the time-out
// of one request. The hosts are settings (environment variables, read at each
// call) with the platform's staging hosts as their defaults, so a caller or a
// test can point the library elsewhere without a new build.
#include <QString>

namespace bridge {

inline const QString OKTA_BASE_URL_STANDAARD = QStringLiteral("https://idm.staging.floriday.io/oauth2/default/v1/");
inline const QString API_BASE_URL_STANDAARD = QStringLiteral("https://api.staging.floriday.io");
inline constexpr int TIJDSLIMIET_MS_STANDAARD = 120000;

inline const QString OKTA_RESOURCE_TOKEN = QStringLiteral("token");
inline const QString OKTA_CONTENT_TYPE = QStringLiteral("application/x-www-form-urlencoded");
inline const QString SCOPE_FULL = QStringLiteral(
    "supply:read supply:write catalog:write catalog:read sales-order:read sales-order:write "
    "organization:read delivery-conditions:read fulfillment:read fulfillment:write");

// Setting DRAVELINK_TOKEN_URL, else the default; ends in "/".
QString OKTA_BASE_URL();
// Setting DRAVELINK_API_URL, else the default; no "/" at the end.
QString apiBaseUrl();
// Setting DRAVELINK_TIMEOUT_MS when it is a positive number, else the default.
int tijdslimietMs();

} // namespace bridge
