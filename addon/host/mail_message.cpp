/*
 * Composes the add-on's mails as MailMessage values and sends nothing itself. The texts are string
 * resources whose placeholders are filled with facts. SupportMail collects the facts and
 * SupportMailBody only formats them, so a body can be built from any set of facts.
 */
#include "host/mail_message.h"

#include "foundation/format_text.h"
#include "foundation/module_version.h"
#include "foundation/names.h"
#include "foundation/settings.h"
#include "foundation/utilities.h"
#include "popup/decision/log_file.h"
#include "resources/resource.h"

#include <cstring>

namespace {

std::string InstalledWindowsVersionText()
{
    // GetVersionExA fails unless the size field is set. A failure yields an empty text, and the
    // mail is still composed.
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!::GetVersionExA(&version))
        return "";
    return WindowsVersionText(version);
}

} // namespace

std::string WindowsVersionText(const OSVERSIONINFOA& version)
{
    // On the 95 family the high word repeats the major and minor version: 0x040A08AE is build
    // 0x08AE, shown as 2222 instead of 67766446.
    const DWORD build =
        version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? LOWORD(version.dwBuildNumber) : version.dwBuildNumber;
    // The service-pack text comes from the system; it ends within its field even when the
    // system left no zero there.
    const char* text = version.szCSDVersion;
    const auto* zero = static_cast<const char*>(std::memchr(text, 0, sizeof version.szCSDVersion));
    const std::string servicePack(text, zero ? zero : text + sizeof version.szCSDVersion);
    return FormatText("%u, %u.%u.%u, %s", static_cast<unsigned>(version.dwPlatformId),
                      static_cast<unsigned>(version.dwMajorVersion), static_cast<unsigned>(version.dwMinorVersion),
                      static_cast<unsigned>(build), servicePack.c_str());
}

std::string SupportMailBody(const SupportFacts& facts)
{
    // The pieces are joined with nothing between them, so any line break has to be in the strings
    // themselves.
    return LoadResourceString(IDS_SUPPORT_INTRODUCTION) +
           FillPlaceholders(LoadResourceString(IDS_MAIL_SYSTEM_INFO),
                            {facts.addonVersion, facts.browserVersion, facts.windowsVersion}) +
           FillPlaceholders(LoadResourceString(IDS_MAIL_LEVEL_INFO), {facts.levelDescription}) +
           LoadResourceString(IDS_MAIL_DESCRIBE_PROBLEM);
}

MailMessage SupportMail(const std::string& levelDescription)
{
    SupportFacts facts;
    facts.addonVersion = ModuleFileVersion();
    facts.browserVersion = ReadRegString(HKEY_LOCAL_MACHINE, names::kBrowserKey, names::kBrowserVersionValue, "");
    facts.windowsVersion = InstalledWindowsVersionText();
    facts.levelDescription = levelDescription;
    return {ReadSupportEmail(), LoadResourceString(IDS_SUPPORT_SUBJECT), SupportMailBody(facts), {}};
}

MailMessage RecommendationMail()
{
    return {"", LoadResourceString(IDS_RECOMMENDATION_SUBJECT), LoadResourceString(IDS_RECOMMENDATION_BODY), {}};
}

MailMessage LogMail()
{
    // The bare name serves both the body and the attachment's label; the path taken with false is
    // the one the file is read from.
    const std::string name = CLogFile::LogFilePath(true);
    MailMessage mail{"", LoadResourceString(IDS_LOG_MAIL_SUBJECT),
                     FillPlaceholders(LoadResourceString(IDS_LOG_MAIL_BODY), {name}), {}};
    mail.attachments.push_back({CLogFile::LogFilePath(false), name});
    return mail;
}
