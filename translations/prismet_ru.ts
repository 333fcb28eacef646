<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>LightingDialog</name>
    <message>
        <source>Lighting</source>
        <translation>Освещение</translation>
    </message>
    <message>
        <source>Lamp brightness</source>
        <translation>Яркость лампы</translation>
    </message>
    <message>
        <source>Fon brightness</source>
        <translation>Яркость фона</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>~File</source>
        <translation>~Файл</translation>
    </message>
    <message>
        <source>~Read STL</source>
        <translation>~Читать STL</translation>
    </message>
    <message>
        <source>Read ~Support </source>
        <translation>Читать ~поддержки </translation>
    </message>
    <message>
        <source>~Next Model in Folder</source>
        <translation>~Следующая модель в папке</translation>
    </message>
    <message>
        <source>Pre~vious Model in Folder</source>
        <translation>~Предыдущая модель в папке</translation>
    </message>
    <message>
        <source>~Exit</source>
        <translation>~Выход</translation>
    </message>
    <message>
        <source>~View</source>
        <translation>~Вид</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Стандартные виды</translation>
    </message>
    <message>
        <source>~Turn over</source>
        <translation>~Перевернуть</translation>
    </message>
    <message>
        <source>~Light</source>
        <translation>~Свет</translation>
    </message>
    <message>
        <source>~Lighting</source>
        <translation>~Освещение</translation>
    </message>
    <message>
        <source>Zoom&amp;Pan</source>
        <translation>Масштаб и сдвиг</translation>
    </message>
    <message>
        <source>Show ~All	Home</source>
        <translation>Показать ~все	Home</translation>
    </message>
    <message>
        <source>Model Origin ~Framing</source>
        <translation>~Кадр от начала координат модели</translation>
    </message>
    <message>
        <source>Zoom ~In</source>
        <translation>~Увеличить</translation>
    </message>
    <message>
        <source>Zoom O~ut</source>
        <translation>У~меньшить</translation>
    </message>
    <message>
        <source>Turn Left</source>
        <translation>Повернуть влево</translation>
    </message>
    <message>
        <source>Turn Right</source>
        <translation>Повернуть вправо</translation>
    </message>
    <message>
        <source>Tilt Up</source>
        <translation>Наклонить вверх</translation>
    </message>
    <message>
        <source>Tilt Down</source>
        <translation>Наклонить вниз</translation>
    </message>
    <message>
        <source>~Options</source>
        <translation>~Параметры</translation>
    </message>
    <message>
        <source>E~xit</source>
        <translation>В~ыход</translation>
    </message>
    <message>
        <source>E~xit Prismet	F3</source>
        <translation>В~ыйти из Prismet	F3</translation>
    </message>
    <message>
        <source>~Help</source>
        <translation>~Справка</translation>
    </message>
    <message>
        <source>Help ~index...</source>
        <translation>~Содержание справки...</translation>
    </message>
    <message>
        <source>~General help...</source>
        <translation>~Общая справка...</translation>
    </message>
    <message>
        <source>~Using help...</source>
        <translation>~Как пользоваться справкой...</translation>
    </message>
    <message>
        <source>~Keys help...</source>
        <translation>~Клавиши...</translation>
    </message>
    <message>
        <source>~Product Information</source>
        <translation>О ~программе</translation>
    </message>
    <message>
        <source>U~pperRight</source>
        <translation>Сверху с~права</translation>
    </message>
    <message>
        <source>~Upper</source>
        <translation>~Сверху</translation>
    </message>
    <message>
        <source>Upp~erLeft</source>
        <translation>Сверху сл~ева</translation>
    </message>
    <message>
        <source>~Right</source>
        <translation>С~права</translation>
    </message>
    <message>
        <source>~Center</source>
        <translation>~Центр</translation>
    </message>
    <message>
        <source>~Left</source>
        <translation>С~лева</translation>
    </message>
    <message>
        <source>L~owRight</source>
        <translation>Снизу спр~ава</translation>
    </message>
    <message>
        <source>Lo~w</source>
        <translation>Сн~изу</translation>
    </message>
    <message>
        <source>LowLe~ft</source>
        <translation>Снизу сле~ва</translation>
    </message>
    <message>
        <source>~Top</source>
        <translation>С~верху</translation>
    </message>
    <message>
        <source>~Bottom</source>
        <translation>С~низу</translation>
    </message>
    <message>
        <source>~Front</source>
        <translation>Сп~ереди</translation>
    </message>
    <message>
        <source>~Back</source>
        <translation>С~зади</translation>
    </message>
    <message>
        <source>~Izo</source>
        <translation>~Изометрия</translation>
    </message>
    <message>
        <source>Izo ~1</source>
        <translation>Изометрия ~1</translation>
    </message>
    <message>
        <source>Izo ~2</source>
        <translation>Изометрия ~2</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>No file</source>
        <translation>Нет файла</translation>
    </message>
    <message>
        <source>Read error</source>
        <translation>Ошибка чтения</translation>
    </message>
    <message>
        <source>Write error</source>
        <translation>Ошибка записи</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>Не могу выделить память</translation>
    </message>
    <message>
        <source>Error #%1</source>
        <translation>Ошибка #%1</translation>
    </message>
    <message>
        <source>Error #%1 in %2 (%3)</source>
        <translation>Ошибка #%1 в %2 (%3)</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>View options:</source>
        <translation>Параметры вида:</translation>
    </message>
    <message>
        <source>Surface painting</source>
        <translation>Закраска граней</translation>
    </message>
    <message>
        <source>Turn on</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>Lambert</source>
        <translation>Ламберт</translation>
    </message>
    <message>
        <source>Lambert Enhanced</source>
        <translation>Ламберт усиленный</translation>
    </message>
    <message>
        <source>Gouraud</source>
        <translation>Гуро</translation>
    </message>
    <message>
        <source>Phong</source>
        <translation>Фонг</translation>
    </message>
    <message>
        <source>Edges painting</source>
        <translation>Прорисовка рёбер</translation>
    </message>
    <message>
        <source>Constant</source>
        <translation>Один цвет</translation>
    </message>
    <message>
        <source>System palette </source>
        <translation>Системная палитра </translation>
    </message>
    <message>
        <source>Shadows</source>
        <translation>Тени</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ОТМЕНА</translation>
    </message>
</context>
<context>
    <name>ProductInfoDialog</name>
    <message>
        <source>Prismet - Product Information</source>
        <translation>Prismet - О программе</translation>
    </message>
    <message>
        <source>STL files Viewer </source>
        <translation>Просмотр файлов STL </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings file %1: wrong length (not %2 bytes); defaults used.</source>
        <translation>Файл настроек %1: неверная длина (не %2 байт); взяты значения по умолчанию.</translation>
    </message>
    <message>
        <source>Settings file %1: unknown version; defaults used.</source>
        <translation>Файл настроек %1: неизвестная версия; взяты значения по умолчанию.</translation>
    </message>
    <message>
        <source>Settings file %1: could not be read; defaults used.</source>
        <translation>Файл настроек %1: не удалось прочитать; взяты значения по умолчанию.</translation>
    </message>
    <message>
        <source>Settings file %1: values out of range reset to defaults:%2.</source>
        <translation>Файл настроек %1: значения вне допустимых пределов заменены значениями по умолчанию:%2.</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>wait...</source>
        <translation>ждите...</translation>
    </message>
    <message>
        <source>Reading file...</source>
        <translation>чтение файла...</translation>
    </message>
</context>
<context>
    <name>ViewerSession</name>
    <message>
        <source>The drawing thread could not be created.</source>
        <translation>Не удалось создать поток рисования.</translation>
    </message>
</context>
<context>
    <name>ZoomPanDialog</name>
    <message>
        <source>Zoom &amp; Pan</source>
        <translation>Масштаб и сдвиг</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>Масштаб:</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>Показать Все</translation>
    </message>
    <message>
        <source>Pan:</source>
        <translation>Сдвиг:</translation>
    </message>
    <message>
        <source>Screen pixels</source>
        <translation>Пикселы экрана</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ОТМЕНА</translation>
    </message>
</context>
<context>
    <name>prismet::FrameWindow</name>
    <message>
        <source>Models (*.stl *.STL *.obj *.OBJ *.3mf *.3MF)</source>
        <translation>Модели (*.stl *.STL *.obj *.OBJ *.3mf *.3MF)</translation>
    </message>
    <message>
        <source>STL files (*.stl *.STL)</source>
        <translation>Файлы STL (*.stl *.STL)</translation>
    </message>
    <message>
        <source>OBJ files (*.obj *.OBJ)</source>
        <translation>Файлы OBJ (*.obj *.OBJ)</translation>
    </message>
    <message>
        <source>3MF packages (*.3mf *.3MF)</source>
        <translation>Пакеты 3MF (*.3mf *.3MF)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
    <message>
        <source>Are you sure you want to quit?</source>
        <translation>Вы действительно хотите выйти?</translation>
    </message>
    <message>
        <source>Select STL File</source>
        <translation>Выберите файл STL</translation>
    </message>
</context>
<context>
    <name>prismet::HelpWindow</name>
    <message>
        <source>Prismet Help File</source>
        <translation>Справка Prismet</translation>
    </message>
</context>
</TS>
