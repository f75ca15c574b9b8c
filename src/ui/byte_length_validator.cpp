/*
 * Never rejects input: an over-long text is cut to m_nMaxBytes of UTF-8 by CutUtf8Text and then
 * accepted, and the cursor is kept inside the shortened text.
 */
#include "ui/byte_length_validator.h"

#include "model/helpers.h"

#include <algorithm>

CByteLengthValidator::CByteLengthValidator(size_t maxBytes, QObject* parent)
    : QValidator(parent)
    , m_nMaxBytes(maxBytes)
{
}

QValidator::State CByteLengthValidator::validate(QString& input, int& position) const
{
    const QByteArray bytes = input.toUtf8();
    if (static_cast<size_t>(bytes.size()) <= m_nMaxBytes)
        return Acceptable;
    input = QString::fromStdString(CutUtf8Text(bytes.toStdString(), m_nMaxBytes));
    // Example: with 10 characters left after the cut, a cursor at 14 moves to 10.
    position = std::min(position, static_cast<int>(input.size()));
    return Acceptable;
}

QString CByteLengthValidator::GetRuleText() const
{
    return QStringLiteral("At most %1 bytes: a letter outside plain ASCII takes 2 to 4.").arg(m_nMaxBytes);
}
