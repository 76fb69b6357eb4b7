/*
 * Collects the parameters of a call and renders them as one XML document. The typed AddParam
 * methods wrap their argument in a value object and hand it to AddParam, so the order of calls is
 * the order in the document. Serialize has an XMLRPC_Writer build the document as UTF-8 and
 * converts the finished text only when another encoding is asked for. It leaves the message
 * unchanged and can be called again.
 */
#include "XMLRPC_Message.h"

#include "XMLRPC_Array.h"
#include "XMLRPC_Binary.h"
#include "XMLRPC_Boolean.h"
#include "XMLRPC_Date.h"
#include "XMLRPC_Double.h"
#include "XMLRPC_Integer.h"
#include "XMLRPC_String.h"
#include "XMLRPC_Writer.h"

#include <QStringDecoder>
#include <QStringEncoder>

// An empty pointer is accepted here and raises only in Serialize.
void XMLRPC_Message::AddParam(XMLRPC_ValuePtr value) {
    mParams.push_back(std::move(value));
}

void XMLRPC_Message::AddParam_Array(std::shared_ptr<XMLRPC_Array> array) {
    // The array is shared, not copied: what the caller changes in it before Serialize is sent too.
    AddParam(std::move(array));
}

void XMLRPC_Message::AddParam_Binary(const QByteArray& bytes) {
    AddParam(std::make_shared<XMLRPC_Binary>(bytes));
}

void XMLRPC_Message::AddParam_Boolean(bool value) {
    AddParam(std::make_shared<XMLRPC_Boolean>(value));
}

void XMLRPC_Message::AddParam_Date(const QDateTime& value) {
    AddParam(std::make_shared<XMLRPC_Date>(value));
}

void XMLRPC_Message::AddParam_Dictionary(const std::vector<XMLRPC_Dictionary::Member>& members) {
    AddParam(std::make_shared<XMLRPC_Dictionary>(members));
}

void XMLRPC_Message::AddParam_Double(double value) {
    AddParam(std::make_shared<XMLRPC_Double>(value));
}

void XMLRPC_Message::AddParam_Integer(int32_t value) {
    AddParam(std::make_shared<XMLRPC_Integer>(value));
}

void XMLRPC_Message::AddParam_String(const QString& value) {
    AddParam(std::make_shared<XMLRPC_String>(value));
}

QByteArray XMLRPC_Message::Serialize(std::optional<QStringConverter::Encoding> encoding) const {
    const QStringConverter::Encoding target = encoding.value_or(QStringConverter::Utf8);
    // The declaration names the final encoding although the writer's text is still UTF-8 at this
    // point; the conversion below makes the two agree.
    XMLRPC_Writer writer(QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"") +
                         QStringConverter::nameForEncoding(target) + QByteArrayLiteral("\"?>"));
    writer.StartElement("methodCall");
    writer.TextElement("methodName", mMethodName);
    writer.StartElement("params");
    for (const XMLRPC_ValuePtr& param : mParams) {
        if (!param)
            throw NilObjectException(QStringLiteral("A parameter holds no value"));
        writer.StartElement("param");
        writer.StartElement("value");
        param->WriteXML(writer);
        writer.EndElement("value");
        writer.EndElement("param");
    }
    writer.EndElement("params");
    writer.EndElement("methodCall");
    // An error noted by the writer gives the same empty result as a failed conversion, so callers
    // have one case to check.
    if (writer.HasError())
        return {};
    if (target == QStringConverter::Utf8)
        return writer.Take();
    const QString text = QString::fromUtf8(writer.Take());
    // The whole text is converted in one call, so no state is carried between pieces. If it holds
    // a "€" and the target is Latin-1, the result is empty rather than an altered text.
    QStringEncoder encoder(target, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return {};
    // Some encoders put "?" for what they cannot hold without saying so; a round trip tells.
    if (QString(QStringDecoder(target).decode(bytes)) != text)
        return {};
    return bytes;
}
