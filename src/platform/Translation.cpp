#include "platform/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

TextTranslator CurrentTranslator = nullptr;

QPointer<QTranslator>& QtTranslator() {
    static QPointer<QTranslator> translator;
    return translator;
}

} // namespace

void SetTextTranslator(TextTranslator translator) {
    CurrentTranslator = translator;
}

QString DialogText(const QString& english) {
    return CurrentTranslator ? CurrentTranslator(english) : english;
}

bool LoadQtTranslations(const QLocale& locale, const QString& ownFolder) {
    QPointer<QTranslator>& installed = QtTranslator();
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    // Owned by the application, so it goes when the application does.
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(locale, "qtbase", "_", qtFolder) &&
        !translator->load(locale, "qtbase", "_", ownFolder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}
