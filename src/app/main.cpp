// Start-up only: makes the services and shows the first screen.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("shipoffice"));
    window.show();
    return app.exec();
}
