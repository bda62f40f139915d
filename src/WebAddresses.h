#pragma once

// The project's own web addresses and credits, kept together so they change in one place.
// Until the project has a site of its own they stand under example.org, reserved for such use.
inline constexpr char WebSite[] = "https://example.org/quillon/";
inline constexpr char WebSiteRussian[] = "https://example.org/quillon/ru/";
inline constexpr char DonatePage[] = "https://example.org/quillon/donate";
inline constexpr char DonatePageRussian[] = "https://example.org/quillon/ru/donate";
inline constexpr char CommunityPage[] = "https://example.org/quillon/community";
inline constexpr char WebSiteCaption[] = "example.org/quillon";
inline constexpr char CopyrightLine[] = "\u00A9 2026 The Quillon team";
inline constexpr char AuthorName[] = "The Quillon team";
inline constexpr char AuthorNameRussian[] = "\u041A\u043E\u043C\u0430\u043D\u0434\u0430 Quillon";
