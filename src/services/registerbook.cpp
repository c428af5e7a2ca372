/*
 * Builds RegisterClass values from a project on disk or one open in memory. ReadRegisterClass
 * reads the files and hands them to RegisterClassOf, which also loads the order from its companion
 * file.
 */
#include "services/registerbook.h"

#include "project/commandline.h"

QStringList RegisterProjectsOf(const QStringList& arguments) {
    QStringList projects;
    for (const QString& argument : arguments) {
        // Each argument is parsed on its own, so every one that names a project adds its path, in
        // argument order.
        const CommandLine one = ParseCommandLine({argument});
        if (one.openProjectAtStart && !one.projectPath.isEmpty())
            projects << one.projectPath;
    }
    return projects;
}

RegisterClass RegisterClassOf(const QString& projectPath, const ProjectData& data) {
    RegisterClass c;
    c.name = RegisterClassName(projectPath);
    c.settings = data.settings;
    c.subjects = SubjectLines(data.subjectsText);
    c.graduates = data.graduates;
    if (!projectPath.isEmpty())
        c.order = ReadRegisterOrder(projectPath);
    return c;
}

RegisterClass ReadRegisterClass(const QString& projectPath) {
    ProjectData data;
    ReadProject(projectPath, data);
    return RegisterClassOf(projectPath, data);
}

void ApplyRegisterOrder(const QString& projectPath, RegisterClass& registerClass,
                        const std::optional<QString>& date, const std::optional<QString>& number) {
    RegisterOrder order = registerClass.order;
    if (date)
        order.date = date->trimmed();
    if (number)
        order.number = number->trimmed();
    // If nothing changed, nothing is written. The in-memory order is updated only after a
    // successful write, so a failed write leaves it as it was.
    if (order == registerClass.order)
        return;
    WriteRegisterOrder(projectPath, order);
    registerClass.order = order;
}
