#pragma once
// Secrets in logs. A setting names the header names and query keys whose values are secret; every line
// the engine logs about a request shows "***" in their place. Values of secret headers seen in requests
// are remembered too, so that they are masked wherever else they might appear in a logged text.

#include <string>
#include <string_view>
#include <vector>

namespace engine::Secrets {

/// Marks header names and query keys as secret (compared without regard to case). Authorization,
/// Proxy-Authorization, the "access-key" header and the "key" and "apikey" query keys are always secret.
void SetSecretNames(std::vector<std::string> names);
/// Adds one header name or query key to the secret names.
void AddSecretName(std::string name);
/// True when the header name or query key is secret.
bool IsSecretName(std::string_view name);
/// Remembers a secret value so that RedactText masks it.
void AddSecretValue(std::string value);
/// The URL with secret query values and any password in it replaced by "***".
std::string RedactUrl(std::string_view url);
/// "Name: value", or "Name: ***" when the name is secret.
std::string RedactHeader(std::string_view name, std::string_view value);
/// The text with every remembered secret value replaced by "***".
std::string RedactText(std::string_view text);

} // namespace engine::Secrets
