<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>DropText</name>
    <message>
        <source>Nothing to open in that drop</source>
        <translation>В перетащенном нечего открыть</translation>
    </message>
    <message>
        <source>A text was dropped; drop a model file (STL, OBJ or 3MF)</source>
        <translation>Перетащен текст; перетащите файл модели (STL, OBJ или 3MF)</translation>
    </message>
    <message>
        <source>Only files on this computer can be opened</source>
        <translation>Открыть можно только файлы на этом компьютере</translation>
    </message>
    <message>
        <source>%1 is a folder; drop a model file (STL, OBJ or 3MF)</source>
        <translation>%1 — папка; перетащите файл модели (STL, OBJ или 3MF)</translation>
    </message>
    <message>
        <source>%1 is not an STL, OBJ or 3MF file</source>
        <translation>%1 не является файлом STL, OBJ или 3MF</translation>
    </message>
    <message>
        <source>Drop one model, or a model and its support</source>
        <translation>Перетащите одну модель или модель и её поддержки</translation>
    </message>
    <message>
        <source>Ctrl+drop adds one support file</source>
        <translation>Перетаскивание с Ctrl добавляет один файл поддержек</translation>
    </message>
    <message>
        <source>Open a model before adding %1 as its support</source>
        <translation>Откройте модель, прежде чем добавлять %1 как её поддержки</translation>
    </message>
</context>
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
        <source>Background brightness</source>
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
    <name>LoadProblem</name>
    <message>
        <source>the model has more distinct vertices than the %1 a model can hold</source>
        <translation>у модели больше различных вершин, чем %1, которые может вместить модель</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>строка %1: %2</translation>
    </message>
    <message>
        <source>there is not enough memory to load the file</source>
        <translation>не хватает памяти, чтобы загрузить файл</translation>
    </message>
    <message>
        <source>the file ends without &quot;endsolid&quot;</source>
        <translation>файл кончается без &quot;endsolid&quot;</translation>
    </message>
    <message>
        <source>the file ends inside facet %1</source>
        <translation>файл кончается внутри грани %1</translation>
    </message>
    <message>
        <source>a facet should start here with &quot;facet normal&quot;</source>
        <translation>здесь грань должна начинаться с &quot;facet normal&quot;</translation>
    </message>
    <message>
        <source>the facet normal needs three numbers</source>
        <translation>нормали грани нужны три числа</translation>
    </message>
    <message>
        <source>&quot;outer loop&quot; should follow the facet normal</source>
        <translation>за нормалью грани должно идти &quot;outer loop&quot;</translation>
    </message>
    <message>
        <source>a facet needs three corners, each starting with &quot;vertex&quot;</source>
        <translation>грани нужны три вершины, каждая начинается с &quot;vertex&quot;</translation>
    </message>
    <message>
        <source>a vertex needs three numbers</source>
        <translation>вершине нужны три числа</translation>
    </message>
    <message>
        <source>&quot;endloop&quot; should follow the third vertex</source>
        <translation>за третьей вершиной должно идти &quot;endloop&quot;</translation>
    </message>
    <message>
        <source>&quot;endfacet&quot; should follow &quot;endloop&quot;</source>
        <translation>за &quot;endloop&quot; должно идти &quot;endfacet&quot;</translation>
    </message>
    <message>
        <source>the file has more facets than the %1 an STL file can count</source>
        <translation>в файле больше граней, чем %1, которые может сосчитать файл STL</translation>
    </message>
    <message>
        <source>the temporary file for the conversion cannot be written (is the disk full?)</source>
        <translation>временный файл для преобразования не удаётся записать (диск полон?)</translation>
    </message>
    <message>
        <source>the first line of %1 does not start with &quot;solid&quot;</source>
        <translation>первая строка %1 не начинается с &quot;solid&quot;</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>файла нет</translation>
    </message>
    <message>
        <source>a folder on the path does not exist</source>
        <translation>папки на этом пути нет</translation>
    </message>
    <message>
        <source>you have no permission to read the file</source>
        <translation>у вас нет права читать этот файл</translation>
    </message>
    <message>
        <source>the file cannot be opened (%1)</source>
        <translation>файл не удаётся открыть (%1)</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>это папка, а не файл</translation>
    </message>
    <message>
        <source>it is not a regular file (a device, pipe or socket)</source>
        <translation>это не обычный файл (устройство, канал или сокет)</translation>
    </message>
    <message>
        <source>the viewer already holds %1 models, the most it can</source>
        <translation>в просмотрщике уже %1 моделей, больше он не вмещает</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>файл пуст</translation>
    </message>
    <message>
        <source>the file has only %1 bytes, fewer than the 80 of an STL header</source>
        <translation>в файле всего %1 байт, меньше 80 байт заголовка STL</translation>
    </message>
    <message>
        <source>the facet count in the header is negative</source>
        <translation>число граней в заголовке отрицательно</translation>
    </message>
    <message>
        <source>the header counts %1 facets, but the file ends before the first</source>
        <translation>заголовок насчитывает %1 граней, но файл кончается до первой</translation>
    </message>
    <message>
        <source>the file ends after %1 of its %2 facets</source>
        <translation>файл кончается после %1 из %2 граней</translation>
    </message>
    <message>
        <source>triangle %1 names vertex %2, but the object has no vertices</source>
        <translation>треугольник %1 ссылается на вершину %2, но у объекта нет вершин</translation>
    </message>
    <message>
        <source>triangle %1 names vertex %2, but the object has only 1 vertex (counted from 0)</source>
        <translation>треугольник %1 ссылается на вершину %2, но у объекта только 1 вершина (счёт с 0)</translation>
    </message>
    <message>
        <source>triangle %1 names vertex %2, but the object has only %3 vertices (counted from 0)</source>
        <translation>треугольник %1 ссылается на вершину %2, но у объекта только %3 вершин (счёт с 0)</translation>
    </message>
    <message>
        <source>the root element is &lt;%1&gt; of %2, not a 3MF &lt;model&gt;</source>
        <translation>корневой элемент — &lt;%1&gt; из %2, а не &lt;model&gt; 3MF</translation>
    </message>
    <message>
        <source>the root element is &lt;%1&gt;, not a 3MF &lt;model&gt;</source>
        <translation>корневой элемент — &lt;%1&gt;, а не &lt;model&gt; 3MF</translation>
    </message>
    <message>
        <source>an object needs a positive id</source>
        <translation>объекту нужен положительный id</translation>
    </message>
    <message>
        <source>object %1 is defined twice</source>
        <translation>объект %1 определён дважды</translation>
    </message>
    <message>
        <source>object %1: %2</source>
        <translation>объект %1: %2</translation>
    </message>
    <message>
        <source>vertex coordinate %1=&quot;%2&quot; is not a number</source>
        <translation>координата вершины %1=&quot;%2&quot; — не число</translation>
    </message>
    <message>
        <source>a vertex needs x, y and z</source>
        <translation>вершине нужны x, y и z</translation>
    </message>
    <message>
        <source>more than %1 vertices</source>
        <translation>больше %1 вершин</translation>
    </message>
    <message>
        <source>triangle %1 has %2=&quot;%3&quot;, not a vertex index</source>
        <translation>у треугольника %1 %2=&quot;%3&quot; — не номер вершины</translation>
    </message>
    <message>
        <source>triangle %1 needs v1, v2 and v3</source>
        <translation>треугольнику %1 нужны v1, v2 и v3</translation>
    </message>
    <message>
        <source>more than %1 triangles in one part</source>
        <translation>больше %1 треугольников в одной части</translation>
    </message>
    <message>
        <source>a build item needs a positive objectid</source>
        <translation>элементу сборки нужен положительный objectid</translation>
    </message>
    <message>
        <source>a component needs a positive objectid</source>
        <translation>компоненту нужен положительный objectid</translation>
    </message>
    <message>
        <source>the transform of a build item is not 12 numbers: &quot;%1&quot;</source>
        <translation>преобразование элемента сборки — не 12 чисел: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>the transform of a component is not 12 numbers: &quot;%1&quot;</source>
        <translation>преобразование компонента — не 12 чисел: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>3MF packages cannot be read here (%1)</source>
        <translation>3MF-пакеты здесь не читаются (%1)</translation>
    </message>
    <message>
        <source>not a readable zip archive (%1)</source>
        <translation>не читаемый zip-архив (%1)</translation>
    </message>
    <message>
        <source>not a zip archive, or a damaged one (%1)</source>
        <translation>не zip-архив или повреждённый архив (%1)</translation>
    </message>
    <message>
        <source>no 3D model part: the package has no _rels/.rels to name one</source>
        <translation>нет части с 3D-моделью: в пакете нет _rels/.rels, который бы её назвал</translation>
    </message>
    <message>
        <source>no 3D model part: _rels/.rels names none</source>
        <translation>нет части с 3D-моделью: _rels/.rels не называет ни одной</translation>
    </message>
    <message>
        <source>no 3D model part: _rels/.rels names /%1, which the package does not hold</source>
        <translation>нет части с 3D-моделью: _rels/.rels называет /%1, а её в пакете нет</translation>
    </message>
    <message>
        <source>the package holds no part /%1</source>
        <translation>в пакете нет части /%1</translation>
    </message>
    <message>
        <source>part /%1 cannot be read (%2)</source>
        <translation>часть /%1 не удаётся прочитать (%2)</translation>
    </message>
    <message>
        <source>its parts inflate to more than 4 GiB; refused</source>
        <translation>его части распаковываются больше чем в 4 ГиБ; отказано</translation>
    </message>
    <message>
        <source>its parts inflate to more than 64 MiB plus 100 times the package&apos;s size; refused as a likely zip bomb</source>
        <translation>его части распаковываются больше чем в 64 МиБ плюс 100 размеров пакета; отказано как вероятной zip-бомбе</translation>
    </message>
    <message>
        <source>build item %1</source>
        <translation>элемент сборки %1</translation>
    </message>
    <message>
        <source>the package holds no model part /%1</source>
        <translation>в пакете нет части модели /%1</translation>
    </message>
    <message>
        <source>%1 names object %2, which part /%3 does not define</source>
        <translation>%1 ссылается на объект %2, который часть /%3 не определяет</translation>
    </message>
    <message>
        <source>object %1 of part /%2</source>
        <translation>объект %1 части /%2</translation>
    </message>
    <message>
        <source>%1 contains itself through its components</source>
        <translation>%1 содержит сам себя через свои компоненты</translation>
    </message>
    <message>
        <source>components nest more than %1 levels deep (at %2)</source>
        <translation>компоненты вложены глубже %1 уровней (в %2)</translation>
    </message>
    <message>
        <source>a component of %1</source>
        <translation>компонент %1</translation>
    </message>
    <message>
        <source>the build places more than %1 vertices into one model</source>
        <translation>сборка помещает в одну модель больше %1 вершин</translation>
    </message>
    <message>
        <source>the build places more than %1 triangles into one model</source>
        <translation>сборка помещает в одну модель больше %1 треугольников</translation>
    </message>
    <message>
        <source>an XML token longer than %1 bytes</source>
        <translation>лексема XML длиннее %1 байт</translation>
    </message>
    <message>
        <source>part /%1, line %2: %3</source>
        <translation>часть /%1, строка %2: %3</translation>
    </message>
    <message>
        <source>a DOCTYPE is not allowed in a 3MF part</source>
        <translation>DOCTYPE в части 3MF не допускается</translation>
    </message>
    <message>
        <source>the file changed while it was read</source>
        <translation>файл изменился во время чтения</translation>
    </message>
    <message>
        <source>a facet names vertex %1, but no vertices come before it</source>
        <translation>грань ссылается на вершину %1, но перед ней нет вершин</translation>
    </message>
    <message>
        <source>a facet names vertex %1, but vertices are counted from 0</source>
        <translation>грань ссылается на вершину %1, но вершины считаются с 0</translation>
    </message>
    <message>
        <source>a facet names vertex %1, but there is only 1 vertex (counted from 0)</source>
        <translation>грань ссылается на вершину %1, но есть только 1 вершина (счёт с 0)</translation>
    </message>
    <message>
        <source>a facet names vertex %1, but there are only %2 vertices (counted from 0)</source>
        <translation>грань ссылается на вершину %1, но есть только %2 вершин (счёт с 0)</translation>
    </message>
    <message>
        <source>a vertex line needs three numbers</source>
        <translation>строке вершины нужны три числа</translation>
    </message>
    <message>
        <source>a facet line needs three vertex indices</source>
        <translation>строке грани нужны три номера вершин</translation>
    </message>
    <message>
        <source>more than %1 facets</source>
        <translation>больше %1 граней</translation>
    </message>
    <message>
        <source>a face names vertex %1, but no vertices come before it</source>
        <translation>грань ссылается на вершину %1, но перед ней нет вершин</translation>
    </message>
    <message>
        <source>a face names vertex %1, but only 1 vertex comes before it</source>
        <translation>грань ссылается на вершину %1, но перед ней только 1 вершина</translation>
    </message>
    <message>
        <source>a face names vertex %1, but only %2 vertices come before it</source>
        <translation>грань ссылается на вершину %1, но перед ней только %2 вершин</translation>
    </message>
    <message>
        <source>face corner &quot;%1&quot; has no vertex index</source>
        <translation>у угла грани &quot;%1&quot; нет номера вершины</translation>
    </message>
    <message>
        <source>a face names vertex 0, but vertices are counted from 1</source>
        <translation>грань ссылается на вершину 0, но вершины считаются с 1</translation>
    </message>
    <message>
        <source>the UTF-16 text ends with half a character (an odd number of bytes)</source>
        <translation>текст UTF-16 кончается половиной символа (нечётное число байт)</translation>
    </message>
    <message>
        <source>an unpaired UTF-16 surrogate (%1)</source>
        <translation>непарный суррогат UTF-16 (%1)</translation>
    </message>
    <message>
        <source>the file is %1 text; save it as UTF-8 or ASCII</source>
        <translation>файл — текст в %1; сохраните его в UTF-8 или ASCII</translation>
    </message>
    <message>
        <source>the file looks like %1 text without a byte-order mark; save it as UTF-8 or ASCII</source>
        <translation>файл похож на текст в %1 без метки порядка байт; сохраните его в UTF-8 или ASCII</translation>
    </message>
    <message>
        <source>the file holds NUL bytes: it is binary data, not text</source>
        <translation>в файле есть байты NUL: это двоичные данные, а не текст</translation>
    </message>
    <message>
        <source>materials and properties</source>
        <translation>материалов и свойств</translation>
    </message>
    <message>
        <source>slice</source>
        <translation>срезов</translation>
    </message>
    <message>
        <source>secure content</source>
        <translation>защищённого содержимого</translation>
    </message>
    <message>
        <source>the package requires the %1 extension, which is not read here: the picture may lack what it adds</source>
        <translation>пакет требует расширения %1, которое здесь не читается: на картинке может не быть того, что оно добавляет</translation>
    </message>
    <message>
        <source>the package requires the extension %1, which is not read here: the picture may lack what it adds</source>
        <translation>пакет требует расширения %1, которое здесь не читается: на картинке может не быть того, что оно добавляет</translation>
    </message>
    <message>
        <source>the package requires an extension by the prefix %1, which it does not declare</source>
        <translation>пакет требует расширения с префиксом %1, которого он не объявляет</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not a positive number</source>
        <translation>%1 &quot;%2&quot; — не положительное число</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is none of sphere, hemisphere and butt</source>
        <translation>%1 &quot;%2&quot; — ни sphere, ни hemisphere, ни butt</translation>
    </message>
    <message>
        <source>a %1 needs a vertex index</source>
        <translation>%1: нужен номер вершины</translation>
    </message>
    <message>
        <source>a %1 names vertex &quot;%2&quot;, which is no index</source>
        <translation>%1: вершина &quot;%2&quot; — не номер</translation>
    </message>
    <message>
        <source>a %1 names vertex %2, but the object has only %3 vertices (counted from 0)</source>
        <translation>%1 ссылается на вершину %2, но у объекта только %3 вершин (счёт с 0)</translation>
    </message>
    <message>
        <source>the beam lattice needs a minlength</source>
        <translation>решётке балок нужен minlength</translation>
    </message>
    <message>
        <source>the beam lattice needs a radius</source>
        <translation>решётке балок нужен radius</translation>
    </message>
    <message>
        <source>ballmode &quot;%1&quot; is none of none, mixed and all</source>
        <translation>ballmode &quot;%1&quot; — ни none, ни mixed, ни all</translation>
    </message>
    <message>
        <source>its beam lattice makes more than %1 vertices</source>
        <translation>его решётка балок даёт больше %1 вершин</translation>
    </message>
    <message>
        <source>beam</source>
        <translation>балка</translation>
    </message>
    <message>
        <source>ball</source>
        <translation>шар</translation>
    </message>
    <message>
        <source>the ball at vertex %1 has no r, and the lattice no ballradius</source>
        <translation>у шара в вершине %1 нет r, а у решётки нет ballradius</translation>
    </message>
    <message>
        <source>its &lt;components&gt; holds no component</source>
        <translation>в его &lt;components&gt; нет ни одного компонента</translation>
    </message>
    <message>
        <source>a second &lt;%1&gt; in &lt;%2&gt;</source>
        <translation>второй &lt;%1&gt; в &lt;%2&gt;</translation>
    </message>
    <message>
        <source>unit &quot;%1&quot; is none of micron, millimeter, centimeter, inch, foot and meter</source>
        <translation>единица &quot;%1&quot; — ни micron, ни millimeter, ни centimeter, ни inch, ни foot, ни meter</translation>
    </message>
    <message>
        <source>the model holds neither &lt;resources&gt; nor &lt;build&gt;</source>
        <translation>в модели нет ни &lt;resources&gt;, ни &lt;build&gt;</translation>
    </message>
    <message>
        <source>the model holds no &lt;build&gt;</source>
        <translation>в модели нет &lt;build&gt;</translation>
    </message>
    <message>
        <source>the model holds no &lt;resources&gt;</source>
        <translation>в модели нет &lt;resources&gt;</translation>
    </message>
    <message>
        <source>it has both a &lt;mesh&gt; and &lt;components&gt;</source>
        <translation>у него есть и &lt;mesh&gt;, и &lt;components&gt;</translation>
    </message>
    <message>
        <source>it has neither a &lt;mesh&gt; nor &lt;components&gt;</source>
        <translation>у него нет ни &lt;mesh&gt;, ни &lt;components&gt;</translation>
    </message>
    <message>
        <source>a beam lattice is drawn whole: clipping it by a mesh is not done here</source>
        <translation>решётка балок нарисована целиком: обрезка сеткой здесь не выполняется</translation>
    </message>
    <message>
        <source>the package holds two parts named /%1</source>
        <translation>в пакете две части с именем /%1</translation>
    </message>
    <message>
        <source>the package holds two parts named /%1 that differ only in case</source>
        <translation>в пакете две части с именем /%1, различающиеся только регистром</translation>
    </message>
    <message>
        <source>_rels/.rels names two 3D model parts: /%1 and /%2</source>
        <translation>_rels/.rels называет две части с 3D-моделью: /%1 и /%2</translation>
    </message>
    <message>
        <source>part /%1 is encrypted (3MF secure content) and cannot be read without its key</source>
        <translation>часть /%1 зашифрована (защищённое содержимое 3MF), и без ключа её не прочитать</translation>
    </message>
    <message>
        <source>the first %1 facets are shown</source>
        <translation>показаны первые %1 граней</translation>
    </message>
    <message>
        <source>its first line does not start with &quot;solid&quot;</source>
        <translation>его первая строка не начинается с &quot;solid&quot;</translation>
    </message>
</context>
<context>
    <name>MeasureTool</name>
    <message>
        <source>units</source>
        <translation>ед.</translation>
    </message>
    <message>
        <source>Measure: click a point on the model</source>
        <translation>Измерение: щёлкните точку модели</translation>
    </message>
    <message>
        <source>Measure: click a second point</source>
        <translation>Измерение: щёлкните вторую точку</translation>
    </message>
    <message>
        <source>Measure: no model under the pointer</source>
        <translation>Измерение: под указателем нет модели</translation>
    </message>
    <message>
        <source>Measure: preparing the model for picking…</source>
        <translation>Измерение: модель готовится к выбору точек…</translation>
    </message>
    <message>
        <source>Measure: not enough memory to pick points on this model</source>
        <translation>Измерение: не хватает памяти для выбора точек на этой модели</translation>
    </message>
    <message>
        <source>Vertex</source>
        <translation>Вершина</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Точка</translation>
    </message>
    <message>
        <source>Cut normal</source>
        <translation>Нормаль сечения</translation>
    </message>
    <message>
        <source>Facet area</source>
        <translation>Площадь грани</translation>
    </message>
    <message>
        <source>Facet normal</source>
        <translation>Нормаль грани</translation>
    </message>
    <message>
        <source>Vertex %1</source>
        <translation>Вершина %1</translation>
    </message>
    <message>
        <source>Point %1</source>
        <translation>Точка %1</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Расстояние</translation>
    </message>
    <message>
        <source>Along x, y, z</source>
        <translation>По x, y, z</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>~File</source>
        <translation>~Файл</translation>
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
        <source>~Upper</source>
        <translation>~Сверху</translation>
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
        <source>Recen~t</source>
        <translation>~Недавние</translation>
    </message>
    <message>
        <source>~Clear</source>
        <translation>~Очистить</translation>
    </message>
    <message>
        <source>Save ~Picture...</source>
        <translation>Сохранить ~изображение...</translation>
    </message>
    <message>
        <source>~Edit</source>
        <translation>~Правка</translation>
    </message>
    <message>
        <source>~Copy Picture</source>
        <translation>~Копировать изображение</translation>
    </message>
    <message>
        <source>~Model Facts</source>
        <translation>Сведения о ~модели</translation>
    </message>
    <message>
        <source>Re~load</source>
        <translation>Пере~загрузить</translation>
    </message>
    <message>
        <source>~Open Model...</source>
        <translation>~Открыть модель...</translation>
    </message>
    <message>
        <source>Open ~Support...</source>
        <translation>Открыть по~ддержку...</translation>
    </message>
    <message>
        <source>~Quit</source>
        <translation>~Выход</translation>
    </message>
    <message>
        <source>~Zoom and Pan</source>
        <translation>Мас~штаб и сдвиг</translation>
    </message>
    <message>
        <source>U~pper right</source>
        <translation>Сверху с~права</translation>
    </message>
    <message>
        <source>Upp~er left</source>
        <translation>Сверху сл~ева</translation>
    </message>
    <message>
        <source>L~ower right</source>
        <translation>Снизу спр~ава</translation>
    </message>
    <message>
        <source>Lo~wer</source>
        <translation>Сн~изу</translation>
    </message>
    <message>
        <source>Lower le~ft</source>
        <translation>Снизу сле~ва</translation>
    </message>
    <message>
        <source>~Iso</source>
        <translation>~Изометрия</translation>
    </message>
    <message>
        <source>Iso ~1</source>
        <translation>Изометрия ~1</translation>
    </message>
    <message>
        <source>Iso ~2</source>
        <translation>Изометрия ~2</translation>
    </message>
    <message>
        <source>Up A~xis</source>
        <translation>Вертика~льная ось</translation>
    </message>
    <message>
        <source>~Z Up</source>
        <translation>Ось ~Z вверх</translation>
    </message>
    <message>
        <source>~Y Up</source>
        <translation>Ось ~Y вверх</translation>
    </message>
    <message>
        <source>Mesh ~Problems</source>
        <translation>~Дефекты сетки</translation>
    </message>
    <message>
        <source>~Tools</source>
        <translation>~Инструменты</translation>
    </message>
    <message>
        <source>~Measure</source>
        <translation>~Измерение</translation>
    </message>
    <message>
        <source>~Section</source>
        <translation>~Сечение</translation>
    </message>
    <message>
        <source>Marks in Saved ~Pictures</source>
        <translation>Отметки на сохранённых ~изображениях</translation>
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
    <message>
        <source>there is not enough memory for the depth buffer of the picture</source>
        <translation>не хватает памяти для буфера глубины изображения</translation>
    </message>
    <message>
        <source>there is not enough memory for the picture</source>
        <translation>не хватает памяти для изображения</translation>
    </message>
    <message>
        <source>the view cannot be fitted into the window</source>
        <translation>вид не удаётся вписать в окно</translation>
    </message>
    <message>
        <source>The view cannot be drawn, and Prismet has to end: %1</source>
        <translation>Вид не удаётся нарисовать, и Prismet придётся завершить работу: %1</translation>
    </message>
    <message>
        <source>Only part of %1 could be read: %2</source>
        <translation>Файл %1 удалось прочитать лишь частично: %2</translation>
    </message>
    <message>
        <source>Cannot read %1</source>
        <translation>Не удаётся прочитать %1</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Не удаётся прочитать %1: %2</translation>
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
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>The left button zooms and the right button moves the view, each when you release it</source>
        <translation>Левая кнопка меняет масштаб, правая сдвигает изображение, каждая — когда её отпускают</translation>
    </message>
    <message>
        <source>Classic mouse</source>
        <translation>Классическая мышь</translation>
    </message>
    <message>
        <source>Open models in the last view</source>
        <translation>Открывать модели в последнем виде</translation>
    </message>
    <message>
        <source>Show an opened model from the direction of the last view instead of the Iso view</source>
        <translation>Показывать открытую модель с направления последнего вида, а не в изометрии</translation>
    </message>
</context>
<context>
    <name>PictureText</name>
    <message>
        <source>&apos;%1&apos; is not a size. Type the width and height in pixels, for example 1920x1080.</source>
        <translation>&apos;%1&apos; — не размер. Введите ширину и высоту в пикселях, например 1920x1080.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is empty; the smallest picture is 1x1.</source>
        <translation>&apos;%1&apos; — пустой размер; наименьшее изображение 1x1.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is larger than the largest picture, %2x%3.</source>
        <translation>&apos;%1&apos; больше наибольшего изображения, %2x%3.</translation>
    </message>
    <message>
        <source>Cannot save the picture as %1: %2</source>
        <translation>Не удалось сохранить изображение как %1: %2</translation>
    </message>
    <message>
        <source>Save Picture</source>
        <translation>Сохранить изображение</translation>
    </message>
    <message>
        <source>Picture size in pixels (width x height):</source>
        <translation>Размер изображения в пикселях (ширина x высота):</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>Изображения PNG (*.png)</translation>
    </message>
    <message>
        <source>The picture cannot be drawn: %1</source>
        <translation>Изображение не удаётся нарисовать: %1</translation>
    </message>
</context>
<context>
    <name>ProductInfoDialog</name>
    <message>
        <source>Prismet - Product Information</source>
        <translation>Prismet - О программе</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Viewer of solid models</source>
        <translation>Просмотр твердотельных моделей</translation>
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
    <message>
        <source>, simplified</source>
        <translation>, упрощённая модель</translation>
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
        <source>Zoom and Pan</source>
        <translation>Масштаб и сдвиг</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>prismet::FactsDock</name>
    <message>
        <source>Model Facts</source>
        <translation>Сведения о модели</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Модель</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Поддержка</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Формат</translation>
    </message>
    <message>
        <source>Facets</source>
        <translation>Грани</translation>
    </message>
    <message>
        <source>Vertices</source>
        <translation>Вершины</translation>
    </message>
    <message>
        <source>Size (x × y × z)</source>
        <translation>Размер (x × y × z)</translation>
    </message>
    <message>
        <source>Surface area</source>
        <translation>Площадь</translation>
    </message>
    <message>
        <source>Enclosed volume</source>
        <translation>Объём</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Замкнута</translation>
    </message>
    <message>
        <source>Open edges</source>
        <translation>Открытые рёбра</translation>
    </message>
    <message>
        <source>Edges of 3+ facets</source>
        <translation>Рёбра 3+ граней</translation>
    </message>
    <message>
        <source>Misoriented edges</source>
        <translation>Рёбра с перевёрнутой гранью</translation>
    </message>
    <message>
        <source>Zero-area facets</source>
        <translation>Вырожденные грани</translation>
    </message>
    <message>
        <source>Signed: negative when the facets face inward. An open surface encloses nothing; its figure means little.</source>
        <translation>Со знаком: отрицателен, когда грани обращены внутрь. Открытая поверхность ничего не ограничивает, и её число мало что значит.</translation>
    </message>
    <message>
        <source>Every edge is shared by exactly two facets that run along it in opposite directions.</source>
        <translation>Каждое ребро принадлежит ровно двум граням, которые проходят его в противоположных направлениях.</translation>
    </message>
    <message>
        <source>Edges shared by more than two facets.</source>
        <translation>Рёбра, общие для более чем двух граней.</translation>
    </message>
    <message>
        <source>Edges whose two facets run along them in the same direction: one of the two faces the wrong way.</source>
        <translation>Рёбра, две грани которых проходят их в одном направлении: одна из двух обращена не в ту сторону.</translation>
    </message>
    <message>
        <source>Facets whose corners lie on one line or name one vertex twice.</source>
        <translation>Грани, вершины которых лежат на одной прямой или одна вершина указана дважды.</translation>
    </message>
    <message>
        <source>measuring…</source>
        <translation>измерение…</translation>
    </message>
    <message>
        <source>Binary STL</source>
        <translation>Двоичный STL</translation>
    </message>
    <message>
        <source>ASCII STL</source>
        <translation>Текстовый STL</translation>
    </message>
    <message>
        <source>Vertex/facet list</source>
        <translation>Список вершин и граней</translation>
    </message>
    <message>
        <source>Wavefront OBJ</source>
        <translation>Wavefront OBJ</translation>
    </message>
    <message>
        <source>3MF package</source>
        <translation>Пакет 3MF</translation>
    </message>
    <message>
        <source>%1, not loaded</source>
        <translation>%1, не загружен</translation>
    </message>
    <message>
        <source>not counted: out of memory</source>
        <translation>не подсчитано: не хватает памяти</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <source>no</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>units</source>
        <translation>ед.</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>%1: click to mark the mesh&apos;s problems and turn the view to the first one</source>
        <translation>%1: щёлкните, чтобы отметить дефекты сетки и повернуть вид к первому из них</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Измерение</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Copies the figures as text</source>
        <translation>Копирует значения как текст</translation>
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
        <source>%1 was deleted; the view shows it as it was</source>
        <translation>%1 удалён; показан таким, каким был</translation>
    </message>
    <message>
        <source>%1 changed on disk and was read again</source>
        <translation>%1 изменён на диске и прочитан заново</translation>
    </message>
    <message>
        <source>A file is still being read; try again when it is shown</source>
        <translation>Файл ещё читается; повторите, когда он будет показан</translation>
    </message>
    <message>
        <source>%1 is no longer there and was taken off the recent list</source>
        <translation>%1 больше нет, он убран из списка недавних</translation>
    </message>
    <message>
        <source>A file is still being read; save the picture when it is shown</source>
        <translation>Файл ещё читается; сохраните изображение, когда он будет показан</translation>
    </message>
    <message>
        <source>Picture saved as %1</source>
        <translation>Изображение сохранено как %1</translation>
    </message>
    <message>
        <source>A file is still being read; copy the picture when it is shown</source>
        <translation>Файл ещё читается; скопируйте изображение, когда он будет показан</translation>
    </message>
    <message>
        <source>Picture copied</source>
        <translation>Изображение скопировано</translation>
    </message>
    <message>
        <source>%1 was read again</source>
        <translation>%1 прочитан заново</translation>
    </message>
    <message>
        <source>Select Model File</source>
        <translation>Выберите файл модели</translation>
    </message>
</context>
<context>
    <name>prismet::HelpWindow</name>
    <message>
        <source>Prismet Help File</source>
        <translation>Справка Prismet</translation>
    </message>
</context>
<context>
    <name>prismet::ProductInfoDialog</name>
    <message>
        <source>Version %1</source>
        <translation>Версия %1</translation>
    </message>
</context>
<context>
    <name>prismet::RecentMenu</name>
    <message>
        <source>%1 with %2</source>
        <translation>%1 с %2</translation>
    </message>
</context>
<context>
    <name>prismet::SectionDock</name>
    <message>
        <source>Section</source>
        <translation>Сечение</translation>
    </message>
    <message>
        <source>Keep the part above</source>
        <translation>Оставить часть над плоскостью</translation>
    </message>
    <message>
        <source>Across X</source>
        <translation>Поперёк X</translation>
    </message>
    <message>
        <source>Across Y</source>
        <translation>Поперёк Y</translation>
    </message>
    <message>
        <source>Across Z</source>
        <translation>Поперёк Z</translation>
    </message>
    <message>
        <source>Facing the viewer</source>
        <translation>Лицом к зрителю</translation>
    </message>
    <message>
        <source>Plane:</source>
        <translation>Плоскость:</translation>
    </message>
    <message>
        <source>Place:</source>
        <translation>Положение:</translation>
    </message>
    <message>
        <source>The plane does not cut the model.</source>
        <translation>Плоскость не пересекает модель.</translation>
    </message>
    <message>
        <source>Area: %1 %2²
Perimeter: %3
Loops: %4</source>
        <translation>Площадь: %1 %2²
Периметр: %3
Контуров: %4</translation>
    </message>
    <message>
        <source>The cut is open (the model has holes): no area.
Length: %1
Pieces: %2</source>
        <translation>Сечение не замкнуто (в модели есть дыры): площади нет.
Длина: %1
Частей: %2</translation>
    </message>
</context>
</TS>
