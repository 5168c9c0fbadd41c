#include "ijobparser.h"

namespace FileTransfer {

IJobParser::IJobParser(QObject *parent)
    : QObject(parent)
{
}

IJobParser::~IJobParser() = default;

JsonJobFileParser::JsonJobFileParser(QString filePath)
    : m_filePath(std::move(filePath))
{
}

JsonJobFileParser::~JsonJobFileParser() = default;

} // namespace FileTransfer
