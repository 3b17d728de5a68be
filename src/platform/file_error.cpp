/*
 * Maps the office's error numbers to the platform's Korean texts and formats the error box.
 * AppError carries a number and a text, and takes the platform's text for the number when none is
 * given.
 */
#include "platform/file_error.h"

using namespace Qt::Literals::StringLiterals;

QString errorDescription(int number)
{
    switch (number) {
    case 5: return u"프로시저 호출 또는 인수가 잘못되었습니다."_s;
    case 6: return u"오버플로입니다."_s;
    case 7: return u"메모리가 부족합니다."_s;
    case 9: return u"첨자가 범위를 벗어났습니다."_s;
    case 13: return u"형식이 일치하지 않습니다."_s;
    case 51: return u"내부 오류입니다."_s;
    case 52: return u"파일 이름 또는 번호가 잘못되었습니다."_s;
    case 53: return u"파일을 찾을 수 없습니다."_s;
    case 54: return u"파일 모드가 잘못되었습니다."_s;
    case 55: return u"파일이 이미 열려 있습니다."_s;
    case 57: return u"장치 입출력 오류입니다."_s;
    case 58: return u"파일이 이미 있습니다."_s;
    case 59: return u"레코드 길이가 잘못되었습니다."_s;
    case 61: return u"디스크가 꽉 찼습니다."_s;
    case 62: return u"파일 끝을 지나서 입력했습니다."_s;
    case 63: return u"레코드 번호가 잘못되었습니다."_s;
    case 67: return u"파일이 너무 많습니다."_s;
    case 68: return u"장치를 사용할 수 없습니다."_s;
    case 70: return u"사용 권한이 없습니다."_s;
    case 71: return u"디스크가 준비되지 않았습니다."_s;
    case 75: return u"경로/파일 액세스 오류입니다."_s;
    case 76: return u"경로를 찾을 수 없습니다."_s;
    case 380: return u"속성 값이 잘못되었습니다."_s;
    case 8002: return u"포트 번호가 잘못되었습니다."_s;
    case 8005: return u"포트가 이미 열려 있습니다."_s;
    case 8010: return u"하드웨어를 사용할 수 없습니다."_s;
    case 8012: return u"포트가 열려 있을 때만 할 수 있는 작업입니다."_s;
    case 8015: return u"통신 상태를 설정할 수 없습니다."_s;
    // Any number not listed gets the general application-defined or object-defined text.
    default: return u"응용 프로그램 정의 오류 또는 개체 정의 오류입니다."_s;
    }
}

QString errorReportText(int number, const QString& description)
{
    // Two blanks, then one more blank before the number: for 53 the line is the description, three
    // blanks and 53, followed by two CRs and the closing sentence.
    return description + u"  "_s + u' ' + QString::number(number) + u"\r\r"_s
        + u"작업 중 중대한 ERROR가 생겼습니다."_s;
}

QString errorReportTitle() { return u"Error Message           "_s; }

namespace {
std::string whatText(int number, const QString& description)
{
    // The what() text: the description, two blanks and the number, with no CRs and no closing
    // sentence.
    return (description + u"  "_s + QString::number(number)).toStdString();
}
}  // namespace

AppError::AppError(int number, QString description)
    : std::runtime_error(whatText(number, description.isEmpty() ? errorDescription(number) : description)),
      number_(number), description_(description.isEmpty() ? errorDescription(number) : std::move(description))
{
}
