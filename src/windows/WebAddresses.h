#pragma once

// The project's own web addresses, kept together so they change in one place.
// Until the project has a site of its own they stand under example.org, reserved for such use.
inline constexpr char WebSite[] = "https://example.org/quillon/";
inline constexpr char WebSiteRussian[] = "https://example.org/quillon/ru/";
inline constexpr char DonatePage[] = "https://example.org/quillon/donate";
inline constexpr char DonatePageRussian[] = "https://example.org/quillon/ru/donate";
inline constexpr char CommunityPage[] = "https://example.org/quillon/community";
inline constexpr char WebSiteCaption[] = "example.org/quillon";
