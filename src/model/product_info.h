#pragma once

// The product's web site, as the About window shows it; the download page
// that the old-version message names lies on it.
inline constexpr const char* kProductWebAddress = "https://quorlin.example.org";
