#include "services/registercsv.h"

#include "services/csvexport.h"

QStringList RegisterCsvLines(const RegisterInputs& inputs) {
    QStringList lines = {JoinCsvFields({RegisterTitle(), RegisterSchoolLine(inputs.settings)}),
                         QString(), JoinCsvFields(RegisterColumnTitles())};
    for (const RegisterRow& row : RegisterRows(inputs))
        lines << JoinCsvFields(QStringList(row.begin(), row.end()));
    return lines;
}

void ExportRegisterCsv(const QString& path, const RegisterInputs& inputs) {
    WriteCsvFile(path, RegisterCsvLines(inputs));
}
